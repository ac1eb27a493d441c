#pragma once
// A picture as the clipboard's packed DIB formats hold it: header, masks or colour table, rows.
#include <cstdint>
#include <vector>

#include "core/picture.h"

namespace pixmerle {

// CF_DIB: a BITMAPINFOHEADER, then the 5-6-5 masks (BI_BITFIELDS) or the colour table, then
// the rows bottom-up as the picture holds them. 32-bit pixels get an opaque fourth byte, so a
// reader that takes it for alpha sees the same picture as one that ignores it. Empty for an
// empty picture.
[[nodiscard]] std::vector<std::uint8_t> PackedDib(const PictureView& picture);

// CF_DIBV5 for a 32-bit picture: a BITMAPV5HEADER with BI_BITFIELDS, its masks (alpha in the
// fourth byte) and sRGB, then the same rows as PackedDib. Empty for other depths.
[[nodiscard]] std::vector<std::uint8_t> PackedDibV5(const PictureView& picture);

}  // namespace pixmerle
