#pragma once
// Where each part of the file goes, and what the IFD says about it.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/picture.h"

namespace pixmerle::tiff {

enum class Kind { Bilevel, Palette, Rgb };

struct Layout {
    Kind kind = Kind::Rgb;
    std::uint32_t width = 0;  // written width: 4-bit pictures lose up to 3 right columns
    std::uint32_t height = 0;
    std::uint32_t rowBytes = 0;  // R: bytes per output row, no padding
    std::uint32_t colours = 0;   // N: colour-map entries (palette layout)
    std::uint32_t pixels = 0;    // offset of the pixel data
    std::uint32_t xResolution = 0;
    std::uint32_t yResolution = 0;
    std::uint32_t software = 0;
    std::uint32_t ifd = 0;
    [[nodiscard]] std::uint32_t pixelBytes() const { return rowBytes * height; }
};

// The layout for the picture, or none for a picture that writes nothing (empty, other depth).
// Throws SaveError when the sizes do not fit the file's fields.
[[nodiscard]] std::optional<Layout> LayoutFor(const PictureView& picture);

struct Entry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    std::uint32_t value;
};

// The IFD entries in ascending tag order.
[[nodiscard]] std::vector<Entry> EntriesFor(const Layout& layout, int bitsPerPixel);

}  // namespace pixmerle::tiff
