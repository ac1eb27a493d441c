// An HDR desktop's scRGB half floats mapped to the 8-bit sRGB an SDR desktop would show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/hdr_to_sdr.h"

namespace pixmerle {
namespace {

// HalfHalf floats by their bits: sign, 5 exponent bits (bias 15), 10 mantissa bits.
constexpr std::uint16_t HalfOne = 0x3C00;          // 1.0
constexpr std::uint16_t HalfHalf = 0x3800;         // 0.5
constexpr std::uint16_t HalfQuarter = 0x3400;      // 0.25
constexpr std::uint16_t HalfThree = 0x4200;        // 3.0 = 1.5 x 2
constexpr std::uint16_t HalfSix = 0x4600;          // 6.0 = 1.5 x 4
constexpr std::uint16_t HalfMinusOne = 0xBC00;     // -1.0
constexpr std::uint16_t HalfTwoToMinus9 = 0x1800;  // 2^-9 = 0.001953125, exponent 6
constexpr std::uint16_t HalfTwoToMinus8 = 0x1C00;  // 2^-8 = 0.00390625, exponent 7
constexpr std::uint16_t HalfTwoToMinus7 = 0x2000;  // 2^-7 = 0.0078125, exponent 8
constexpr std::uint16_t HalfInfinity = 0x7C00;
constexpr std::uint16_t HalfNotANumber = 0x7E00;
constexpr std::uint16_t HalfSmallest = 0x0001;  // 2^-24, subnormal

TEST(HdrToSdr, ReferenceValuesFromTheDefinitions) {
    struct Case {
        const char* name;
        std::uint16_t half;
        double whiteNits;
        int expected;
    };
    // linear = value x 80 / white, clipped to [0, 1]; sRGB = 12.92 x linear up to 0.0031308, else
    // 1.055 x linear^(1/2.4) - 0.055; byte = sRGB x 255 rounded.
    const Case cases[] = {
        {"scRGB 1.0 is 80 nits: white at a white level of 80", HalfOne, 80, 255},
        {"a white level of 240 nits maps 3.0 to 255", HalfThree, 240, 255},
        {"1.0 under a white of 240 is linear 1/3: 1.055 x 0.4579 - 0.055 = 0.61250 -> 156.19", HalfOne, 240, 156},
        {"0.5: 1.055 x 0.5^(1/2.4) - 0.055 = 0.73536 -> 187.52", HalfHalf, 80, 188},
        {"0.25: 1.055 x 0.25^(1/2.4) - 0.055 = 0.53710 -> 136.96", HalfQuarter, 80, 137},
        {"above white clips", HalfSix, 240, 255},
        {"above white clips at 80 too", HalfThree, 80, 255},
        {"negative clips to 0", HalfMinusOne, 80, 0},
        {"linear segment: 2^-9 x 12.92 = 0.025234 -> 6.43", HalfTwoToMinus9, 80, 6},
        {"curve just above 0.0031308: 2^-8 -> 0.049669 -> 12.67", HalfTwoToMinus8, 80, 13},
        {"linear segment after the division: 2^-7 / 3 x 12.92 = 0.033646 -> 8.58", HalfTwoToMinus7, 240, 9},
        {"the smallest subnormal: 2^-24 x 12.92 x 255 < 0.5", HalfSmallest, 80, 0},
        {"infinity is above white", HalfInfinity, 240, 255},
        {"NaN is black", HalfNotANumber, 80, 0},
        {"negative zero", 0x8000, 80, 0},
        {"zero", 0x0000, 80, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HdrToSdr(c.whiteNits).channel(c.half), c.expected);
        EXPECT_EQ(ScRgbToSrgb8(HalfToDouble(c.half), c.whiteNits), c.expected);
    }
}

// The value of a half float from its bits, written out as IEEE 754 defines it.
double halfFloatValue(std::uint16_t bits) {
    const double sign = (bits & 0x8000) != 0 ? -1.0 : 1.0;
    const int exponent = (bits >> 10) & 31;
    const double fraction = (bits & 1023) / 1024.0;
    if (exponent == 0) return sign * std::pow(2.0, -14) * fraction;
    if (exponent == 31) return fraction == 0 ? sign * INFINITY : NAN;
    return sign * std::pow(2.0, exponent - 15) * (1 + fraction);
}

int srgbByteReference(std::uint16_t bits, double whiteNits) {
    const double value = halfFloatValue(bits);
    if (std::isnan(value) || value <= 0) return 0;
    const double linear = std::min(1.0, value * 80 / whiteNits);
    const double encoded = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(encoded * 255));
}

TEST(HdrToSdr, EveryHalfAtTheWhiteLevelsOfTheSlider) {
    // Windows' SDR brightness runs from 80 to 480 nits.
    for (const double white : {80.0, 200.0, 240.0, 480.0}) {
        SCOPED_TRACE(white);
        const HdrToSdr map(white);
        int wrong = 0;
        for (std::uint32_t bits = 0; bits <= 0xFFFF; ++bits)
            if (map.channel(static_cast<std::uint16_t>(bits)) !=
                srgbByteReference(static_cast<std::uint16_t>(bits), white))
                ++wrong;
        EXPECT_EQ(wrong, 0);
    }
}

TEST(HdrToSdr, RowsOfRgbaHalfsBecomeBgrxBytes) {
    const HdrToSdr map(80);
    // Red 1.0, green 0.25, blue 0.5, alpha 1.0; then a pixel of negative red, HDR green, black blue.
    const std::vector<std::uint16_t> halfs{HalfOne, HalfQuarter, HalfHalf, HalfOne, HalfMinusOne, HalfSix, 0, HalfHalf};
    std::vector<std::uint8_t> bgrx(8, 0xAA);
    map.mapRow(halfs.data(), bgrx.data(), 2);
    EXPECT_EQ(bgrx, (std::vector<std::uint8_t>{188, 137, 255, 0, 0, 255, 0, 0}));
}

}  // namespace
}  // namespace pixmerle
