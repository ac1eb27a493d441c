#pragma once
// Adaptive PNG row filtering over Sub, Up, Average and Paeth (None is never used).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pixmerle {

enum class PngFilter : std::uint8_t { Sub = 1, Up = 2, Average = 3, Paeth = 4 };

class PngRowFilter {
public:
    // rowBytes: bytes of one unfiltered row; pixelBytes: the filters' "bpp" (1 for indexed).
    PngRowFilter(std::size_t rowBytes, std::size_t pixelBytes);
    // Filters the next row against the previous one. Returns the filter-type byte followed by
    // the filtered bytes, chosen by the smallest sum of absolute signed values.
    // The span lives until the next call.
    std::span<const std::uint8_t> next(const std::uint8_t* row);
    // The same, written to `out` (rowBytes + 1 bytes).
    void next(const std::uint8_t* row, std::uint8_t* out);

private:
    const std::uint8_t* Choose(const std::uint8_t* row, std::uint8_t* out);
    std::size_t rowBytes_;
    std::size_t pixelBytes_;
    std::vector<std::uint8_t> prior_;  // the previous raw row; zeros above the first
    std::array<std::vector<std::uint8_t>, 4> candidates_;
};

}  // namespace pixmerle
