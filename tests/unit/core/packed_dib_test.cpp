// The clipboard's packed DIBs: headers as readers expect them, and the picture's own pixels.
#include <gtest/gtest.h>

#include "core/packed_dib.h"
#include "core/picture_buffer.h"

namespace pixmerle {
namespace {

// Reads four bytes, lowest first. The top byte is widened to unsigned before its shift: left as
// int, a byte of 0x80 or more would be shifted into the sign bit, as with the 0xFF of the mask
// 0xFF000000.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint32_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

// Fills the rows with 1, 8, 15 and so on, modulo 256. As 7 is odd, no value repeats within 256
// bytes, so a shifted row or swapped bytes cannot compare equal by chance.
PictureBuffer Numbered(int width, int height, int bits, bool masks565 = false) {
    PictureBuffer picture(width, height, bits, masks565);
    for (std::size_t i = 0; i < picture.bits().size(); ++i) picture.bits()[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return picture;
}

TEST(PackedDib, HeaderExtrasAndRowsForEachDepth) {
    struct Case {
        int bits;
        bool masks565;
        int paletteSize;
        std::uint32_t compression;
        std::size_t extras;  // bytes between the header and the rows
    };
    // The extras are three 32-bit masks (12 bytes) for 5-6-5, and four bytes per palette entry:
    // 256 x 4 = 1024 and 16 x 4 = 64. Only 5-6-5 has compression 3; 5-5-5 needs no masks.
    for (const Case c : {Case{24, false, 0, 0, 0}, Case{16, true, 0, 3, 12}, Case{16, false, 0, 0, 0},
                         Case{8, false, 256, 0, 1024}, Case{4, false, 16, 0, 64}}) {
        SCOPED_TRACE(c.bits);
        PictureBuffer picture = Numbered(5, 3, c.bits, c.masks565);  // rows padded to four bytes
        // Blue rises while red falls, so an entry written in the wrong byte order shows at the end
        // of the table.
        for (int i = 0; i < c.paletteSize; ++i)
            picture.palette().push_back({static_cast<std::uint8_t>(i), 2, static_cast<std::uint8_t>(255 - i), 0});
        const PictureView view = picture.view();
        const auto dib = PackedDib(view);
        const std::size_t rows = view.stride() * 3;
        // Asserted before the reads at fixed offsets below, which do no bounds check. For 24 bits
        // a row of 15 bytes is padded to 16, so the size is 40 + 0 + 48 = 88.
        ASSERT_EQ(dib.size(), 40 + c.extras + rows);
        EXPECT_EQ(Le32(dib, 0), 40U);
        EXPECT_EQ(Le32(dib, 4), 5U);
        EXPECT_EQ(Le32(dib, 8), 3U);  // positive: bottom-up
        EXPECT_EQ(Le16(dib, 12), 1U);
        EXPECT_EQ(Le16(dib, 14), static_cast<std::uint32_t>(c.bits));
        EXPECT_EQ(Le32(dib, 16), c.compression);
        EXPECT_EQ(Le32(dib, 20), rows);
        EXPECT_EQ(Le32(dib, 32), static_cast<std::uint32_t>(c.paletteSize));
        if (c.masks565) {
            EXPECT_EQ(Le32(dib, 40), 0xF800U);
            EXPECT_EQ(Le32(dib, 44), 0x07E0U);
            EXPECT_EQ(Le32(dib, 48), 0x001FU);
        }
        if (c.paletteSize > 0) {
            // With 256 colours the last entry starts at 40 + 4 x 255 = 1060; its blue is 255 and
            // its red 0.
            const std::size_t last = 40 + 4 * static_cast<std::size_t>(c.paletteSize - 1);
            EXPECT_EQ(dib[last], c.paletteSize - 1);  // blue, green, red, zero
            EXPECT_EQ(dib[last + 2], 255 - (c.paletteSize - 1));
        }
        // The rows follow in the picture's own order, padding included, with no flip.
        EXPECT_TRUE(std::equal(dib.begin() + static_cast<std::ptrdiff_t>(40 + c.extras), dib.end(), view.bits));
        // The V5 format is given for 32-bit pictures; the depths of this loop get an empty result.
        EXPECT_TRUE(PackedDibV5(view).empty());
    }
}

// 32 bits: the colour bytes unchanged, the fourth byte opaque, in both formats.
TEST(PackedDib, ThirtyTwoBitsAreOpaqueInBothFormats) {
    const PictureBuffer picture = Numbered(3, 2, 32);
    const PictureView view = picture.view();
    const auto dib = PackedDib(view);
    const auto v5 = PackedDibV5(view);
    ASSERT_EQ(dib.size(), 40U + 24U);
    ASSERT_EQ(v5.size(), 124U + 24U);
    EXPECT_EQ(Le32(dib, 16), 0U);  // BI_RGB
    EXPECT_EQ(Le32(v5, 0), 124U);
    EXPECT_EQ(Le16(v5, 14), 32U);
    EXPECT_EQ(Le32(v5, 16), 3U);  // BI_BITFIELDS, masks in the header
    EXPECT_EQ(Le32(v5, 40), 0x00FF0000U);
    EXPECT_EQ(Le32(v5, 44), 0x0000FF00U);
    EXPECT_EQ(Le32(v5, 48), 0x000000FFU);
    EXPECT_EQ(Le32(v5, 52), 0xFF000000U);
    EXPECT_EQ(Le32(v5, 56), 0x73524742U);  // sRGB
    EXPECT_EQ(Le32(v5, 108), 4U);          // LCS_GM_IMAGES
    for (std::size_t i = 0; i < 24; ++i) {
        // The source's fourth bytes are not 0xFF (the first is 3 x 7 + 1 = 22), so a plain copy of
        // the pixels would fail here.
        const std::uint8_t expected = i % 4 == 3 ? 0xFF : view.bits[i];
        EXPECT_EQ(dib[40 + i], expected) << i;
        EXPECT_EQ(v5[124 + i], expected) << i;
    }
}

// A default view has no pixels, and the result is an empty vector rather than a header without
// rows.
TEST(PackedDib, EmptyPictureGivesNothing) {
    EXPECT_TRUE(PackedDib({}).empty());
    EXPECT_TRUE(PackedDibV5({}).empty());
}

}  // namespace
}  // namespace pixmerle
