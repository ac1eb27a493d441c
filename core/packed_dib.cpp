/*
 * Serialises a picture into one contiguous block for the clipboard. Both builders append a
 * complete header first and let putRows add the pixels last, because a reader finds the rows by
 * the header's size. Input a format can't carry yields an empty vector.
 */
#include "core/packed_dib.h"

#include <algorithm>
#include <cstddef>

#include "core/dib_info_header.h"

namespace pixmerle {

namespace {

constexpr std::uint32_t V5HeaderSize = 124;
constexpr std::uint32_t ColorSpaceSrgb = 0x73524742;  // 'sRGB'
constexpr std::uint32_t IntentImages = 4;             // LCS_GM_IMAGES

std::size_t imageSize(const PictureView& picture) {
    return picture.stride() * static_cast<std::size_t>(picture.height);
}

// Copies the rows in one piece, then patches the fourth byte of 32-bit pixels in the copy, leaving
// the source untouched. The offset is taken before the insert, and the pointer from data() after
// it, since growing the vector may move its storage.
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
    const auto colours =
        static_cast<std::uint32_t>(picture.bitsPerPixel <= 8 ? std::min<std::size_t>(picture.palette.size(), 256) : 0);
    // The 12 leaves room for the three 5-6-5 masks, whether or not they are written.
    out.reserve(InfoHeaderSize + 12 + colours * 4 + imageSize(picture));
    AppendInfoHeader(out, picture, static_cast<std::uint32_t>(imageSize(picture)), colours, colours);
    putRows(out, picture);
    return out;
}

std::vector<std::uint8_t> PackedDibV5(const PictureView& picture) {
    std::vector<std::uint8_t> out;
    if (picture.empty() || picture.bitsPerPixel != 32) return out;
    out.reserve(V5HeaderSize + imageSize(picture));
    PutLe32(out, V5HeaderSize);
    AppendInfoFields(out, picture, BiBitfields, static_cast<std::uint32_t>(imageSize(picture)), 0);
    PutLe32(out, 0x00FF0000);  // red
    PutLe32(out, 0x0000FF00);  // green
    PutLe32(out, 0x000000FF);  // blue
    PutLe32(out, 0xFF000000);  // alpha
    PutLe32(out, ColorSpaceSrgb);
    // These 48 bytes keep the later fields in place: 4 + 36 + 16 + 4 + 48 + 4 + 12 makes the 124
    // declared in the size field.
    out.insert(out.end(), 36 + 3 * 4, 0);  // end points and gammas: unused with sRGB
    PutLe32(out, IntentImages);
    PutLe32(out, 0);  // no profile data
    PutLe32(out, 0);  // and no profile size
    PutLe32(out, 0);  // reserved
    putRows(out, picture);
    return out;
}

}  // namespace pixmerle
