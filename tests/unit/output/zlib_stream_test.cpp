/*
 * Checks two parts of a zlib stream: joining the Adler-32 sums of two pieces into the sum of the
 * whole, compared with zlib's own result, and the two header bytes for levels 0 to 12.
 */
#include "output/zlib_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace pixmerle {
namespace {

TEST(ZlibStream, Adler32CombineAgreesWithZlib) {
    std::mt19937 random(3);
    // Lengths around the modulus, and bytes that push both sums past it.
    for (const std::size_t lengthA : {0U, 1U, 5552U, 65521U})
        for (const std::size_t lengthB : {0U, 1U, 2U, 65520U, 65521U, 65522U, 300000U}) {
            std::vector<Bytef> a(lengthA), b(lengthB);
            // Each byte is at least 240, so 273 of them already bring the first sum to the
            // modulus: 1 + 273 * 240 = 65521.
            for (auto& v : a) v = static_cast<Bytef>(random() | 0xF0);
            for (auto& v : b) v = static_cast<Bytef>(random() | 0xF0);
            const uLong adlerA = adler32(1, a.data(), static_cast<uInt>(a.size()));
            const uLong adlerB = adler32(1, b.data(), static_cast<uInt>(b.size()));
            // (zlib answers 1 for no buffer at all)
            const uLong whole = b.empty() ? adlerA : adler32(adlerA, b.data(), static_cast<uInt>(b.size()));
            EXPECT_EQ(Adler32Combine(static_cast<std::uint32_t>(adlerA), static_cast<std::uint32_t>(adlerB), lengthB),
                      whole)
                << lengthA << " + " << lengthB;
        }
}

TEST(ZlibStream, HeaderIsValidAndNamesTheLevelAsLibdeflateDoes) {
    const int flevel[] = {0, 0, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3, 3};
    for (int level = 0; level <= 12; ++level) {
        const auto h = ZlibHeader(level);
        EXPECT_EQ(h[0], 0x78);
        // The format wants the two bytes, read high byte first, to be a multiple of 31: 0x78 0x9C
        // is 30876 = 31 * 996.
        EXPECT_EQ((h[0] * 256 + h[1]) % 31, 0) << level;
        EXPECT_EQ(h[1] & 0x20, 0) << "no preset dictionary";
        EXPECT_EQ(h[1] >> 6, flevel[level]) << level;
    }
}

}  // namespace
}  // namespace pixmerle
