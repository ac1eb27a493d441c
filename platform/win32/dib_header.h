#pragma once
// The BITMAPINFO of a picture in DIB layout, with room for a full colour table or the 5-6-5 masks.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "core/dib_info_header.h"
#include "core/little_endian.h"
#include "core/picture.h"

namespace pixmerle::win32 {

struct DibHeader {
    BITMAPINFOHEADER header{};
    RGBQUAD colors[256]{};
};
static_assert(sizeof(BITMAPINFOHEADER) == InfoHeaderSize);

// Built by the same code as the BMP files' and the clipboard's headers: the masks for 5-6-5,
// the palette (at most 256 entries, all of them counted as used), no image size.
inline DibHeader MakeDibHeader(int width, int height, int bitsPerPixel, bool masks565,
                               std::span<const PaletteEntry> palette) {
    const PictureView picture{width,   height,  bitsPerPixel, palette.first(std::min<std::size_t>(palette.size(), 256)),
                              nullptr, masks565};
    const auto colours = static_cast<std::uint32_t>(picture.palette.size());
    ByteBuffer bytes;
    AppendInfoHeader(bytes, picture, 0, colours, colours);
    DibHeader info;
    std::memcpy(&info, bytes.data(), std::min(bytes.size(), sizeof info));
    return info;
}

}  // namespace pixmerle::win32
