#pragma once
// The colour of one pixel of a picture in DIB layout, whatever its depth.
#include <cstdint>

#include "core/picture.h"

namespace pixmerle {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// (x, y) counted from the top-left; black outside the picture. 5-bit and 6-bit channels are
// widened so that full intensity reads 255.
[[nodiscard]] Rgb PixelColor(const PictureView& picture, int x, int y);

}  // namespace pixmerle
