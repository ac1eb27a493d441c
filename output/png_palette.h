#pragma once
// A true-colour picture of few colours (a chart, a plain dialog) written as an indexed PNG: its
// colours found with a small hash that gives up at the 257th, put in order of brightness, and
// its rows packed into indexes of the fewest bits that hold them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/picture.h"

namespace pixmerle {

class PngPalette {
public:
    static constexpr int MaxColours = 256;

    // Collects the colours of a 16-, 24- or 32-bit picture. False when it has more than
    // MaxColours (the search stops there) or is of another depth; the palette is empty then.
    bool find(const PictureView& picture);

    [[nodiscard]] int size() const { return count_; }
    // 1, 2, 4 or 8.
    [[nodiscard]] int bitDepth() const;
    // PLTE's data: R, G, B for each entry.
    [[nodiscard]] std::span<const std::uint8_t> entries() const {
        return {plte_.data(), static_cast<std::size_t>(count_) * 3};
    }
    // Packs `width` R,G,B pixels, every one a colour find() saw, into (width * bitDepth() + 7) / 8
    // bytes of indexes, the first pixel in the high bits.
    void pack(const std::uint8_t* rgb, int width, std::uint8_t* out) const;

private:
    // Four times the colours a palette holds: probes stay short.
    static constexpr std::size_t Slots = 4 * MaxColours;
    static constexpr std::uint32_t Used = 1U << 24;  // marks a slot's key; 0 is free

    [[nodiscard]] static std::size_t slotOf(std::uint32_t key) { return (key * 0x9E3779B1U) >> 22U; }
    // The slot of `key`, or the free one where it would go.
    [[nodiscard]] std::size_t probe(std::uint32_t key) const;
    void clear();

    std::array<std::uint32_t, Slots> keys_{};  // Used | R << 16 | G << 8 | B
    std::array<std::uint8_t, Slots> index_{};
    std::array<std::uint8_t, 3 * MaxColours> plte_{};
    int count_ = 0;
};

}  // namespace pixmerle
