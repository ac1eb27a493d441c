#pragma once
// The BITMAPINFO of a picture in DIB layout, with room for a full colour table or the 5-6-5 masks.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "core/picture.h"

namespace pixmerle::win32 {

struct DibHeader {
    BITMAPINFOHEADER header{};
    RGBQUAD colors[256]{};
};

inline DibHeader MakeDibHeader(int width, int height, int bitsPerPixel, bool masks565,
                               std::span<const PaletteEntry> palette) {
    DibHeader info;
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = height;  // positive: bottom-up rows, the PictureView layout
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.header.biCompression = BI_RGB;
    if (bitsPerPixel == 16 && masks565) {
        info.header.biCompression = BI_BITFIELDS;
        const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
        std::memcpy(info.colors, masks, sizeof masks);
    }
    const std::size_t colors = std::min<std::size_t>(palette.size(), 256);
    info.header.biClrUsed = static_cast<DWORD>(colors);
    for (std::size_t i = 0; i < colors; ++i) info.colors[i] = {palette[i].blue, palette[i].green, palette[i].red, 0};
    return info;
}

}  // namespace pixmerle::win32
