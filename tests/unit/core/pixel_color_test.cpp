// The colour under the loupe's centre, read from pictures of every depth.
#include <gtest/gtest.h>

#include <vector>

#include "core/picture_buffer.h"
#include "core/pixel_color.h"

namespace pixmerle {
namespace {

struct DepthCase {
    const char* name;
    int bitsPerPixel;
    bool masks565;
    std::vector<std::uint8_t> pixelBytes;  // the bytes of the pixel at (1, 1) of a 3 x 2 picture
    Rgb expected;
};

// Writes the bytes at pixel (1, 1) (the picture's last row, so the first in memory) and reads it back.
TEST(PixelColor, ReadsEveryDepth) {
    const std::vector<PaletteEntry> palette{{0, 0, 0, 0}, {0x30, 0x20, 0x10, 0}, {1, 2, 3, 0}};
    const DepthCase cases[] = {
        {"32-bit BGRx", 32, false, {0x10, 0x30, 0xC0, 0}, {0xC0, 0x30, 0x10}},
        {"24-bit BGR", 24, false, {0x10, 0x30, 0xC0}, {0xC0, 0x30, 0x10}},
        {"16-bit 5-6-5 full red", 16, true, {0x00, 0xF8}, {255, 0, 0}},
        {"16-bit 5-6-5 full green", 16, true, {0xE0, 0x07}, {0, 255, 0}},
        {"16-bit 5-5-5 full blue", 16, false, {0x1F, 0x00}, {0, 0, 255}},
        {"16-bit 5-5-5 full green", 16, false, {0xE0, 0x03}, {0, 255, 0}},
        {"8-bit palette", 8, false, {1}, {0x10, 0x20, 0x30}},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.name);
        PictureBuffer picture(3, 2, c.bitsPerPixel, c.masks565);
        picture.palette() = palette;
        const std::size_t at = static_cast<std::size_t>(c.bitsPerPixel / 8);  // pixel x = 1 in the bottom row
        for (std::size_t i = 0; i < c.pixelBytes.size(); ++i) picture.bits()[at + i] = c.pixelBytes[i];
        EXPECT_EQ(PixelColor(picture.view(), 1, 1), c.expected);
        EXPECT_EQ(PixelColor(picture.view(), 1, 0), Rgb{});  // the top row, untouched: rows are bottom-up
    }
}

TEST(PixelColor, PackedPixelsAndOutsideThePicture) {
    PictureBuffer four(4, 1, 4);
    four.palette() = {{}, {}, {0, 0, 0xFF, 0}, {0xFF, 0, 0, 0}};
    four.bits()[1] = 0x23;  // pixels 2 and 3: high nibble first
    EXPECT_EQ(PixelColor(four.view(), 2, 0), (Rgb{0xFF, 0, 0}));
    EXPECT_EQ(PixelColor(four.view(), 3, 0), (Rgb{0, 0, 0xFF}));

    PictureBuffer one(10, 1, 1);
    one.palette() = {{0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0}};
    one.bits()[1] = 0x40;  // pixel 9: second bit from the top of the second byte
    EXPECT_EQ(PixelColor(one.view(), 9, 0), (Rgb{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(PixelColor(one.view(), 8, 0), (Rgb{}));

    // Outside, or an index beyond the colour table: black, never a read past the picture.
    for (auto [x, y] : {std::pair{-1, 0}, {10, 0}, {0, -1}, {0, 1}}) EXPECT_EQ(PixelColor(one.view(), x, y), (Rgb{}));
    PictureBuffer shortTable(1, 1, 8);
    shortTable.bits()[0] = 200;
    EXPECT_EQ(PixelColor(shortTable.view(), 0, 0), (Rgb{}));
    EXPECT_EQ(PixelColor(PictureView{}, 0, 0), (Rgb{}));
}

}  // namespace
}  // namespace pixmerle
