// The pointer in the picture: its shape at its hot spot, clipped to the captured area.
#include "capture/pointer_overlay.h"

#include <gtest/gtest.h>

#include "core/pixel_color.h"
#include "tests/support/fake/fake_capture.h"

namespace pixmerle {
namespace {

// A 4 x 3 shape whose every pixel has its own opaque colour, hot spot (1, 2).
PointerImage Solid(ScreenPoint at) {
    PointerImage p;
    p.at = at;
    p.hotX = 1;
    p.hotY = 2;
    p.width = 4;
    p.height = 3;
    for (std::uint32_t i = 0; i < 12; ++i) p.colour.push_back(0x00102030U + i * 0x00010101U);
    p.keep.assign(12, 0);
    return p;
}

Rgb ColourOf(std::uint32_t c) {
    return {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)};
}

struct EdgeCase {
    const char* name;
    ScreenPoint at;      // the hot spot on the screen
    ScreenPoint origin;  // the picture's top-left on the screen
};

class PointerAtEdge : public ::testing::TestWithParam<EdgeCase> {};

// Every pixel under the shape takes the shape's colour and every other stays, at each edge, in
// the corners, wholly outside, and for a picture that does not start at the screen's corner.
TEST_P(PointerAtEdge, DrawsTheShapeAtItsHotSpotClippedToThePicture) {
    const EdgeCase c = GetParam();
    const PictureBuffer before = fake::MakeTestPicture(10, 8);
    PictureBuffer picture = PictureBuffer::copyOf(before.view());
    const PointerImage pointer = Solid(c.at);
    DrawPointer(picture.view(), picture.bits().data(), c.origin, pointer);

    const int left = c.at.x - pointer.hotX - c.origin.x;
    const int top = c.at.y - pointer.hotY - c.origin.y;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool under = x >= left && x < left + 4 && y >= top && y < top + 3;
            const Rgb expected = under ? ColourOf(pointer.colour[static_cast<std::size_t>((y - top) * 4 + (x - left))])
                                       : PixelColor(before.view(), x, y);
            EXPECT_EQ(PixelColor(picture.view(), x, y), expected) << c.name << " at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Edges, PointerAtEdge,
                         ::testing::Values(EdgeCase{"inside", {4, 4}, {0, 0}}, EdgeCase{"left", {0, 4}, {0, 0}},
                                           EdgeCase{"right", {9, 4}, {0, 0}}, EdgeCase{"top", {4, 0}, {0, 0}},
                                           EdgeCase{"bottom", {4, 8}, {0, 0}}, EdgeCase{"topLeft", {0, 1}, {0, 0}},
                                           EdgeCase{"bottomRight", {10, 9}, {0, 0}},
                                           EdgeCase{"outside", {40, 40}, {0, 0}},
                                           EdgeCase{"farOutside", {-2000000000, 2000000000}, {0, 0}},
                                           EdgeCase{"windowOrigin", {-95, 205}, {-100, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MaskCase {
    const char* name;
    bool blended;
    std::uint32_t colour;
    std::uint8_t keep;
    Rgb expected;  // over a screen pixel of (200, 100, 50)
};

class PointerMask : public ::testing::TestWithParam<MaskCase> {};

// AND keeps, XOR inverts or paints; alpha mixes.
TEST_P(PointerMask, CombinesWithTheScreenAsTheSystemDrawsIt) {
    const MaskCase c = GetParam();
    for (const int bits : {24, 32, 16}) {
        PictureBuffer picture(1, 1, bits, bits == 16);
        PictureView view = picture.view();
        PointerImage p;
        p.width = p.height = 1;
        p.colour = {0x00C86432U};
        p.keep = {0};
        DrawPointer(view, picture.bits().data(), {}, p);  // the screen's pixel
        p.colour = {c.colour};
        p.keep = {c.keep};
        p.blended = c.blended;
        DrawPointer(view, picture.bits().data(), {}, p);
        const Rgb got = PixelColor(picture.view(), 0, 0);
        if (bits == 16) {
            EXPECT_NEAR(got.red, c.expected.red, 8) << c.name;
            EXPECT_NEAR(got.blue, c.expected.blue, 8) << c.name;
        } else {
            EXPECT_EQ(got, c.expected) << c.name << " " << bits;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Masks, PointerMask,
                         ::testing::Values(MaskCase{"transparent", false, 0x000000U, 1, {200, 100, 50}},
                                           MaskCase{"inverted", false, 0xFFFFFFU, 1, {55, 155, 205}},
                                           MaskCase{"black", false, 0x000000U, 0, {0, 0, 0}},
                                           MaskCase{"white", false, 0xFFFFFFU, 0, {255, 255, 255}},
                                           MaskCase{"opaque", true, 0xFF0A141EU, 0, {10, 20, 30}},
                                           MaskCase{"clear", true, 0x000A141EU, 0, {200, 100, 50}},
                                           MaskCase{"half", true, 0x80FFFFFFU, 0, {228, 178, 153}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture with a colour table takes the nearest entry.
TEST(PointerOverlay, APaletteTakesTheNearestEntry) {
    PictureBuffer picture(8, 1, 1);
    picture.palette() = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    PointerImage p;
    p.width = 2;
    p.height = 1;
    p.colour = {0x00F0F0F0U, 0x00101010U};
    p.keep = {0, 0};
    p.at = {3, 0};
    DrawPointer(picture.view(), picture.bits().data(), {}, p);
    EXPECT_EQ(picture.bits()[0], 0x10U);  // pixel 3 white, pixel 4 black
}

}  // namespace
}  // namespace pixmerle
