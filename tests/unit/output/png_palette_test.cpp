// The colours of a true-colour picture, found for an indexed PNG: the search stops at the
// 257th, the entries go from dark to light, and the indexes take the fewest bits.
#include "output/png_palette.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "writer_test_support.h"

namespace pixmerle {
namespace {

// A 32-bit picture `width` pixels wide showing the colours in turn, row after row from the top.
testing::TestPicture RowOfColours(const std::vector<std::uint32_t>& rgb, int width) {
    testing::TestPicture t;
    const int height = static_cast<int>((rgb.size() + static_cast<std::size_t>(width) - 1) / width);
    t.bits.assign(PictureView::strideFor(width, 32) * static_cast<std::size_t>(height), 0);
    for (std::size_t k = 0; k < rgb.size(); ++k) {
        const int x = static_cast<int>(k % static_cast<std::size_t>(width));
        const int y = static_cast<int>(k / static_cast<std::size_t>(width));
        std::uint8_t* px = t.bits.data() + static_cast<std::size_t>(height - 1 - y) * width * 4U + x * 4U;
        px[0] = static_cast<std::uint8_t>(rgb[k]);
        px[1] = static_cast<std::uint8_t>(rgb[k] >> 8);
        px[2] = static_cast<std::uint8_t>(rgb[k] >> 16);
        px[3] = static_cast<std::uint8_t>(k);  // never part of the colour
    }
    // The rest of the last row repeats the first colour.
    for (std::size_t k = rgb.size(); k < static_cast<std::size_t>(width) * height; ++k) {
        const int x = static_cast<int>(k % static_cast<std::size_t>(width));
        std::uint8_t* px = t.bits.data() + static_cast<std::size_t>(x) * 4U;
        px[0] = static_cast<std::uint8_t>(rgb[0]);
        px[1] = static_cast<std::uint8_t>(rgb[0] >> 8);
        px[2] = static_cast<std::uint8_t>(rgb[0] >> 16);
    }
    t.view.width = width;
    t.view.height = height;
    t.view.bitsPerPixel = 32;
    t.view.bits = t.bits.data();
    return t;
}

std::uint32_t Brightness(const std::uint8_t* e) { return 299U * e[0] + 587U * e[1] + 114U * e[2]; }

TEST(PngPalette, KeepsUpTo256ColoursFromDarkToLightInTheFewestBits) {
    struct Case {
        int colours;
        bool found;
        int bitDepth;
    };
    const Case cases[] = {{1, true, 1},  {2, true, 1},   {3, true, 2},   {4, true, 2},    {5, true, 4},   {16, true, 4},
                          {17, true, 8}, {255, true, 8}, {256, true, 8}, {257, false, 0}, {300, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colours);
        // Distinct colours, listed from light to dark in part, and each shown twice: the second
        // time must not count.
        std::vector<std::uint32_t> rgb;
        for (int k = 0; k < c.colours; ++k)
            rgb.push_back((static_cast<std::uint32_t>(c.colours - k) * 0x9E3779U) & 0xFFFFFFU);
        const std::vector<std::uint32_t> once = rgb;
        rgb.insert(rgb.end(), once.begin(), once.end());
        if (c.colours > 256) {
            // The colour past 256 comes last of all: the whole picture is searched for it.
            rgb.assign(once.begin(), once.begin() + 256);
            rgb.insert(rgb.end(), once.begin(), once.end());
        }
        const testing::TestPicture pic = RowOfColours(rgb, 29);
        PngPalette palette;
        ASSERT_EQ(palette.find(pic.view), c.found);
        if (!c.found) {
            EXPECT_EQ(palette.size(), 0);
            continue;
        }
        EXPECT_EQ(palette.size(), c.colours);
        EXPECT_EQ(palette.bitDepth(), c.bitDepth);
        const auto entries = palette.entries();
        ASSERT_EQ(entries.size(), 3U * static_cast<std::size_t>(c.colours));
        for (int k = 1; k < c.colours; ++k)
            EXPECT_LE(Brightness(&entries[3 * (k - 1)]), Brightness(&entries[3 * k])) << "entry " << k;
        // Every pixel packs to the index of its own colour.
        for (int y = 0; y < pic.view.height; ++y) {
            std::vector<std::uint8_t> rowRgb;
            for (int x = 0; x < pic.view.width; ++x) {
                const auto c3 = pic.At(x, y);
                rowRgb.insert(rowRgb.end(), c3.begin(), c3.end());
            }
            std::vector<std::uint8_t> packed((pic.view.width * c.bitDepth + 7) / 8 + 1, 0xEE);
            palette.pack(rowRgb.data(), pic.view.width, packed.data());
            EXPECT_EQ(packed.back(), 0xEE) << "no byte past the row";
            for (int x = 0; x < pic.view.width; ++x) {
                const int bit = x * c.bitDepth;
                const unsigned index = (packed[static_cast<std::size_t>(bit / 8)] >> (8 - c.bitDepth - bit % 8)) &
                                       ((1U << c.bitDepth) - 1);
                ASSERT_LT(index, static_cast<unsigned>(c.colours));
                EXPECT_TRUE(std::equal(rowRgb.begin() + 3 * x, rowRgb.begin() + 3 * x + 3, &entries[3 * index]))
                    << x << "," << y;
            }
            if (pic.view.width * c.bitDepth % 8 != 0) {
                const int used = pic.view.width * c.bitDepth % 8;
                EXPECT_EQ(packed[packed.size() - 2] & ((1U << (8 - used)) - 1), 0U) << "the last byte's spare bits";
            }
        }
    }
}

TEST(PngPalette, IndexedPicturesAreLeftToTheirOwnTable) {
    for (const int bits : {1, 4, 8}) {
        const testing::TestPicture pic = testing::MakePicture(9, 4, bits);
        PngPalette palette;
        EXPECT_FALSE(palette.find(pic.view)) << bits;
        EXPECT_EQ(palette.size(), 0);
    }
}

}  // namespace
}  // namespace pixmerle
