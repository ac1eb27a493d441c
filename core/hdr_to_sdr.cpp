/*
 * Turns half-float scRGB rows into 8-bit pixels through a table that the constructor fills once,
 * so mapRow does no floating-point work.
 */
#include "core/hdr_to_sdr.h"

#include <algorithm>
#include <cmath>

namespace pixmerle {

std::uint8_t ScRgbToSrgb8(double scRgb, double whiteNits) {
    // !(x > 0) also sends NaN to black.
    const double linear = scRgb > 0 ? std::min(1.0, scRgb * ScRgbWhiteNits / whiteNits) : 0.0;
    const double encoded = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    // Adding 0.5 before floor rounds to nearest: scRgb 1.0 at 160 nits is linear 0.5, encodes to
    // about 0.7354 and gives 188.
    return static_cast<std::uint8_t>(std::floor(encoded * 255 + 0.5));
}

double HalfToDouble(std::uint16_t half) {
    const int exponent = (half >> 10) & 0x1F;
    const int mantissa = half & 0x3FF;
    // Normal numbers regain their implicit leading bit as 1024, so 0x3C00 (exponent 15, mantissa
    // 0) is 1024 * 2^-10 = 1.
    double magnitude = 0;
    if (exponent == 0)
        magnitude = std::ldexp(mantissa, -24);
    else if (exponent == 0x1F)
        magnitude = mantissa == 0 ? HUGE_VAL : std::nan("");
    else
        magnitude = std::ldexp(mantissa + 1024, exponent - 25);
    return (half & 0x8000) != 0 ? -magnitude : magnitude;
}

HdrToSdr::HdrToSdr(double whiteNits) : whiteNits_(whiteNits) {
    // Only sign-free patterns are stored; infinity clips to 255.
    for (std::size_t bits = 0; bits < table_.size(); ++bits)
        table_[bits] = ScRgbToSrgb8(HalfToDouble(static_cast<std::uint16_t>(bits)), whiteNits);
}

void HdrToSdr::mapRow(const std::uint16_t* rgbaHalfs, std::uint8_t* bgrx, std::size_t count) const {
    for (std::size_t i = 0; i < count; ++i, rgbaHalfs += 4, bgrx += 4) {
        bgrx[0] = channel(rgbaHalfs[2]);
        bgrx[1] = channel(rgbaHalfs[1]);
        bgrx[2] = channel(rgbaHalfs[0]);
        bgrx[3] = 0;
    }
}

}  // namespace pixmerle
