#pragma once
// PNG row filtering: one filter for every row, or the adaptive choice per row over Sub, Up,
// Average and Paeth.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pixmerle {

enum class PngFilter : std::uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

// Sum of the bytes read as signed values: the usual estimate of how well filtered bytes compress.
[[nodiscard]] std::size_t PngFilterCost(const std::uint8_t* data, std::size_t n);

class PngRowFilter {
public:
    // rowBytes: bytes of one unfiltered row; pixelBytes: the filters' "bpp" (1 for indexed).
    // `fixed`: the one filter of every row; none: the adaptive choice.
    PngRowFilter(std::size_t rowBytes, std::size_t pixelBytes, std::optional<PngFilter> fixed = std::nullopt);
    // The row above the first one this filter sees (zeros otherwise): a stripe that starts
    // below the top still filters as the whole picture does.
    void seed(const std::uint8_t* priorRow);
    // Filters the next row against the previous one. Returns the filter-type byte followed by
    // the filtered bytes; the adaptive choice takes the smallest sum of absolute signed values.
    // The span lives until the next call.
    std::span<const std::uint8_t> next(const std::uint8_t* row);
    // The same, written to `out` (rowBytes + 1 bytes).
    void next(const std::uint8_t* row, std::uint8_t* out);

private:
    const std::uint8_t* Choose(const std::uint8_t* row, std::uint8_t* out);
    std::size_t rowBytes_;
    std::size_t pixelBytes_;
    std::optional<PngFilter> fixed_;
    std::vector<std::uint8_t> prior_;  // the previous raw row; zeros above the first
    std::array<std::vector<std::uint8_t>, 4> candidates_;
};

}  // namespace pixmerle
