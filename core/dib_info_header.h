#pragma once
// The BITMAPINFOHEADER and what follows it, as BMP files and the clipboard's packed DIBs hold
// them: one builder for both, and for the BITMAPINFO of the Win32 DIB sections
// (platform/win32/dib_header.h).
#include <cstdint>

#include "core/little_endian.h"
#include "core/picture.h"

namespace pixmerle {

inline constexpr std::uint32_t InfoHeaderSize = 40;
inline constexpr std::uint32_t BiRgb = 0;
inline constexpr std::uint32_t BiBitfields = 3;

// 5-6-5 needs its masks spelt out; 5-5-5 is what every reader assumes for plain 16 bits.
[[nodiscard]] inline bool NeedsMasks(const PictureView& p) { return p.bitsPerPixel == 16 && p.masks565; }

// The header's fields after biSize (BITMAPV5HEADER begins with the same ones).
inline void AppendInfoFields(ByteBuffer& out, const PictureView& p, std::uint32_t compression, std::uint32_t imageBytes,
                             std::uint32_t coloursUsed) {
    PutLe32(out, static_cast<std::uint32_t>(p.width));
    PutLe32(out, static_cast<std::uint32_t>(p.height));  // positive: bottom-up rows
    PutLe16(out, 1);                                     // planes
    PutLe16(out, static_cast<std::uint32_t>(p.bitsPerPixel));
    PutLe32(out, compression);
    PutLe32(out, imageBytes);
    PutLe32(out, 0);  // horizontal resolution: unknown
    PutLe32(out, 0);  // vertical resolution: unknown
    PutLe32(out, coloursUsed);
    PutLe32(out, 0);  // all colours important
}

// A whole BITMAPINFOHEADER, then the 5-6-5 masks when the picture needs them, then `colours`
// colour-table entries (entries the picture lacks are black). `coloursUsed` 0 means the full table.
inline void AppendInfoHeader(ByteBuffer& out, const PictureView& p, std::uint32_t imageBytes, std::uint32_t colours,
                             std::uint32_t coloursUsed) {
    PutLe32(out, InfoHeaderSize);
    AppendInfoFields(out, p, NeedsMasks(p) ? BiBitfields : BiRgb, imageBytes, coloursUsed);
    if (NeedsMasks(p)) {
        PutLe32(out, 0xF800);
        PutLe32(out, 0x07E0);
        PutLe32(out, 0x001F);
    }
    for (std::uint32_t i = 0; i < colours; ++i) {
        const PaletteEntry e = i < p.palette.size() ? p.palette[i] : PaletteEntry{};
        out.insert(out.end(), {e.blue, e.green, e.red, 0});
    }
}

}  // namespace pixmerle
