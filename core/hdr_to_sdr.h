#pragma once
// An HDR desktop's linear scRGB pixels (half floats) as an SDR desktop shows them: divided by the
// monitor's SDR white level, clipped to [0, 1], put through the sRGB curve, rounded to 8 bits.
#include <array>
#include <cstddef>
#include <cstdint>

namespace pixmerle {

// scRGB's 1.0, in nits.
inline constexpr double ScRgbWhiteNits = 80.0;

// One channel's linear scRGB value mapped to an 8-bit sRGB value for an SDR white of `whiteNits`.
[[nodiscard]] std::uint8_t ScRgbToSrgb8(double scRgb, double whiteNits);

// The value of an IEEE half float (its sign, exponent and mantissa bits).
[[nodiscard]] double HalfToDouble(std::uint16_t half);

class HdrToSdr {
public:
    explicit HdrToSdr(double whiteNits);

    [[nodiscard]] double whiteNits() const { return whiteNits_; }
    // One half-float channel. A half holds 65,536 values, so every one of them is mapped once
    // here and a pixel costs three look-ups; negative values and NaN come out 0.
    [[nodiscard]] std::uint8_t channel(std::uint16_t half) const {
        const auto positive = static_cast<std::uint8_t>((half >> 15) - 1U);  // 0xFF, or 0 with the sign set
        return static_cast<std::uint8_t>(table_[half & 0x7FFFU] & positive);
    }
    // `count` pixels of R, G, B, A halfs to B, G, R, 0 bytes (a 32-bit DIB's pixels).
    void mapRow(const std::uint16_t* rgbaHalfs, std::uint8_t* bgrx, std::size_t count) const;

private:
    double whiteNits_;
    std::array<std::uint8_t, 0x8000> table_{};  // by the half's bits without its sign
};

}  // namespace pixmerle
