/*
 * Checks that cropping keeps pixel values at 1 to 32 bits per pixel and gives an empty picture for
 * a rectangle that is empty or leaves the source. Pattern builds the source, and PixelAt reads
 * source and crop alike, so the comparison does not depend on how either lays out its rows.
 */
#include "capture/picture_crop.h"

#include <gtest/gtest.h>

namespace pixmerle {
namespace {

// Bit offset of pixel x in a row; pixels under a byte are packed from the high bit.
unsigned PixelAt(const PictureView& p, int x, int y) {
    const std::uint8_t* row = p.topRow(y);
    const int bits = p.bitsPerPixel;
    // At 4 bits, x = 5 starts at bit 20: byte 2, shift 8 - 4 - 4 = 0, the low half.
    if (bits < 8) return (row[x * bits / 8] >> (8 - bits - x * bits % 8)) & ((1u << bits) - 1);
    unsigned value = 0;
    for (int i = 0; i < bits / 8; ++i) value |= static_cast<unsigned>(row[x * bits / 8 + i]) << (8 * i);
    return value;
}

PictureBuffer Pattern(int width, int height, int bits) {
    PictureBuffer p(width, height, bits);
    p.palette().resize(bits <= 8 ? 1u << bits : 0u);
    for (std::size_t i = 0; i < p.palette().size(); ++i) p.palette()[i].red = static_cast<std::uint8_t>(i);
    auto& bytes = p.bits();
    // The i / 7 term keeps the bytes from repeating every 256, which could hide a wrong row.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
    return p;
}

TEST(CropPicture, CopiesTheRectangleOneToOneInEveryDepth) {
    for (const int bits : {1, 4, 8, 16, 24, 32}) {
        const PictureBuffer source = Pattern(37, 23, bits);
        // Left 5 falls inside a byte at 1 and 4 bits, so copying whole bytes would fail here.
        const PictureBuffer crop = CropPicture(source.view(), 5, 3, 19, 11);
        const PictureView c = crop.view();
        ASSERT_EQ(c.width, 19) << bits;
        ASSERT_EQ(c.height, 11) << bits;
        EXPECT_EQ(c.bitsPerPixel, bits);
        EXPECT_EQ(c.palette.size(), source.view().palette.size());
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(PixelAt(c, x, y), PixelAt(source.view(), x + 5, y + 3)) << bits << " at " << x << "," << y;
    }
}

TEST(CropPicture, NothingOutsideThePicture) {
    const PictureBuffer source = Pattern(40, 30, 24);
    struct Case {
        int left, top, width, height;
    };
    // 31 + 10 = 41 and 21 + 10 = 31 each pass the 40 x 30 source by one pixel.
    for (const Case c : {Case{-1, 0, 10, 10}, Case{0, -1, 10, 10}, Case{31, 0, 10, 10}, Case{0, 21, 10, 10},
                         Case{0, 0, 0, 10}, Case{0, 0, 10, 0}}) {
        EXPECT_TRUE(CropPicture(source.view(), c.left, c.top, c.width, c.height).empty())
            << c.left << "," << c.top << " " << c.width << "x" << c.height;
    }
    EXPECT_TRUE(CropPicture({}, 0, 0, 1, 1).empty());
    EXPECT_EQ(CropPicture(source.view(), 30, 20, 10, 10).view().width, 10);  // touching both edges
}

}  // namespace
}  // namespace pixmerle
