#include "core/packed_dib.h"

#include <algorithm>
#include <cstddef>

namespace pixmerle {

namespace {

constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiBitfields = 3;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t V5HeaderSize = 124;
constexpr std::uint32_t ColorSpaceSrgb = 0x73524742;  // 'sRGB'
constexpr std::uint32_t IntentImages = 4;             // LCS_GM_IMAGES

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFFU);
    put16(out, value >> 16);
}

std::size_t imageSize(const PictureView& picture) {
    return picture.stride() * static_cast<std::size_t>(picture.height);
}

// The fields BITMAPINFOHEADER and BITMAPV5HEADER share, after the size.
void putCommon(std::vector<std::uint8_t>& out, const PictureView& picture, std::uint32_t compression,
               std::uint32_t colorsUsed) {
    put32(out, static_cast<std::uint32_t>(picture.width));
    put32(out, static_cast<std::uint32_t>(picture.height));  // positive: bottom-up rows
    put16(out, 1);                                          // planes
    put16(out, static_cast<std::uint32_t>(picture.bitsPerPixel));
    put32(out, compression);
    put32(out, static_cast<std::uint32_t>(imageSize(picture)));
    put32(out, 0);  // pixels per metre, horizontal
    put32(out, 0);  // and vertical
    put32(out, colorsUsed);
    put32(out, 0);  // all colours important
}

void putRows(std::vector<std::uint8_t>& out, const PictureView& picture) {
    const std::size_t start = out.size();
    out.insert(out.end(), picture.bits, picture.bits + imageSize(picture));
    if (picture.bitsPerPixel != 32) return;
    const std::size_t stride = picture.stride();
    for (int row = 0; row < picture.height; ++row) {
        std::uint8_t* pixel = out.data() + start + static_cast<std::size_t>(row) * stride;
        for (int x = 0; x < picture.width; ++x) pixel[static_cast<std::size_t>(x) * 4 + 3] = 0xFF;
    }
}

}  // namespace

std::vector<std::uint8_t> PackedDib(const PictureView& picture) {
    std::vector<std::uint8_t> out;
    if (picture.empty()) return out;
    const bool masks = picture.bitsPerPixel == 16 && picture.masks565;
    const std::size_t colors = picture.bitsPerPixel <= 8 ? std::min<std::size_t>(picture.palette.size(), 256) : 0;
    out.reserve(InfoHeaderSize + 12 + colors * 4 + imageSize(picture));
    put32(out, InfoHeaderSize);
    putCommon(out, picture, masks ? BiBitfields : BiRgb, static_cast<std::uint32_t>(colors));
    if (masks) {
        put32(out, 0xF800);
        put32(out, 0x07E0);
        put32(out, 0x001F);
    }
    for (std::size_t i = 0; i < colors; ++i) {
        const PaletteEntry& c = picture.palette[i];
        out.insert(out.end(), {c.blue, c.green, c.red, 0});
    }
    putRows(out, picture);
    return out;
}

std::vector<std::uint8_t> PackedDibV5(const PictureView& picture) {
    std::vector<std::uint8_t> out;
    if (picture.empty() || picture.bitsPerPixel != 32) return out;
    out.reserve(V5HeaderSize + imageSize(picture));
    put32(out, V5HeaderSize);
    putCommon(out, picture, BiBitfields, 0);
    put32(out, 0x00FF0000);  // red
    put32(out, 0x0000FF00);  // green
    put32(out, 0x000000FF);  // blue
    put32(out, 0xFF000000);  // alpha
    put32(out, ColorSpaceSrgb);
    out.insert(out.end(), 36 + 3 * 4, 0);  // end points and gammas: unused with sRGB
    put32(out, IntentImages);
    put32(out, 0);  // no profile data
    put32(out, 0);  // and no profile size
    put32(out, 0);  // reserved
    putRows(out, picture);
    return out;
}

}  // namespace pixmerle
