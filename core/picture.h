#pragma once
// A picture in device-independent-bitmap layout, read in place by the writers.
#include <cstddef>
#include <cstdint>
#include <span>

namespace pixmerle {

// One colour-table entry, as RGBQUAD stores it.
struct PaletteEntry {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
};

// Read-only view of a DIB: rows are bottom-up (row 0 in memory is the picture's
// last line) and each row is padded to a multiple of four bytes.
// 16-bit pixels are 5-5-5 (bit 15 unused, red in bits 10..14) unless
// `masks565` is set; 32-bit pixels are B,G,R,x bytes.
struct PictureView {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 24;                  // 1, 4, 8, 16, 24 or 32
    std::span<const PaletteEntry> palette;  // for 1, 4 and 8 bits
    const std::uint8_t* bits = nullptr;     // first byte of the bottom row
    bool masks565 = false;                  // 16-bit pixels laid out 5-6-5

    [[nodiscard]] static std::size_t strideFor(int width, int bitsPerPixel) {
        return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32) * 4;
    }
    [[nodiscard]] std::size_t stride() const { return strideFor(width, bitsPerPixel); }
    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0 || bits == nullptr; }
    // Row y counted from the top of the picture.
    [[nodiscard]] const std::uint8_t* topRow(int y) const {
        return bits + static_cast<std::size_t>(height - 1 - y) * stride();
    }
};

}  // namespace pixmerle
