/*
 * Works out where each part of a TIFF lies before any byte is written, then builds the directory
 * entries that point there. LayoutFor picks a kind from the bit depth, derives the row size,
 * checks the total and only then lets the matching place function chain the offsets, each from the
 * end of the part before. EntriesFor reads that finished Layout. The order of parts must match the
 * order the writer emits them, since the offsets are computed here and not measured from the
 * stream.
 */
#include "output/tiff/tiff_layout.h"

#include <cstddef>

#include "output/save_error.h"

namespace pixmerle::tiff {

namespace {

constexpr std::uint32_t HeaderBytes = 8;
constexpr std::uint32_t RationalBytes = 8;
constexpr std::uint32_t SoftwareBytes = 10;
constexpr std::uint32_t BitsPerSampleBytes = 6;  // three SHORTs 8, 8, 8
constexpr std::uint32_t MaxSide = 65535;         // ImageWidth/ImageLength are SHORT

constexpr std::uint16_t AsciiType = 2;
constexpr std::uint16_t ShortType = 3;
constexpr std::uint16_t LongType = 4;
constexpr std::uint16_t RationalType = 5;

// Bilevel: header, pixels, resolutions, software.
void placeBilevel(Layout& l) {
    l.pixels = HeaderBytes;
    l.xResolution = l.pixels + l.pixelBytes();
    l.yResolution = l.xResolution + RationalBytes;
    l.software = l.yResolution + RationalBytes;
    l.ifd = l.software + SoftwareBytes;
}

// Palette: header, colour map, resolutions, software, pixels.
void placePalette(Layout& l) {
    // A colour takes three 16-bit values, so 16 colours fill bytes 8 to 103 and xResolution is
    // 104.
    l.xResolution = HeaderBytes + 6 * l.colours;
    l.yResolution = l.xResolution + RationalBytes;
    l.software = l.yResolution + RationalBytes;
    l.pixels = l.software + SoftwareBytes;
    l.ifd = l.pixels + l.pixelBytes();
}

// RGB: header, resolutions, bits per sample, software, pixels.
void placeRgb(Layout& l) {
    l.xResolution = HeaderBytes;
    l.yResolution = l.xResolution + RationalBytes;
    // The bits-per-sample values sit at 24, so software is 30; EntriesFor finds them again by
    // stepping back from software.
    l.software = l.yResolution + RationalBytes + BitsPerSampleBytes;
    l.pixels = l.software + SoftwareBytes;
    l.ifd = l.pixels + l.pixelBytes();
}

// Runs before the place functions: the sum is 64-bit, so their 32-bit offsets cannot wrap
// afterwards. The constant 256 covers the header, the small parts and the IFD, at most 226 bytes
// for RGB.
void requireFits(const Layout& l) {
    // A corrupt file would be worse than none: the IFD offset is a 32-bit LONG.
    const std::uint64_t end =
        std::uint64_t{l.rowBytes} * l.height + std::uint64_t{6} * l.colours + std::uint64_t{64 + 16 * 12};
    if (end > 0xFFFFFFFFULL) throw SaveError("picture too large for TIFF");
}

}  // namespace

std::optional<Layout> LayoutFor(const PictureView& p) {
    if (p.empty()) return std::nullopt;
    const int b = p.bitsPerPixel;
    if (b != 1 && b != 4 && b != 8 && b != 16 && b != 24 && b != 32) return std::nullopt;
    if (static_cast<std::uint32_t>(p.width) > MaxSide || static_cast<std::uint32_t>(p.height) > MaxSide) {
        throw SaveError("picture too large for TIFF");
    }
    Layout l;
    l.width = static_cast<std::uint32_t>(p.width);
    l.height = static_cast<std::uint32_t>(p.height);
    if (b == 1) {
        l.kind = Kind::Bilevel;
        l.rowBytes = (l.width + 7) / 8;
    } else if (b <= 8) {
        l.kind = Kind::Palette;
        l.colours = 1U << b;
        // Rounds down to a multiple of four: 10 pixels become 8, giving 4 bytes a row; under 4
        // pixels both become 0.
        if (b == 4) l.width = l.width / 4 * 4;
        l.rowBytes = l.width * static_cast<std::uint32_t>(b) / 8;
    } else {
        l.kind = Kind::Rgb;
        l.rowBytes = 3 * l.width;
    }
    requireFits(l);
    switch (l.kind) {
        case Kind::Bilevel: placeBilevel(l); break;
        case Kind::Palette: placePalette(l); break;
        case Kind::Rgb: placeRgb(l); break;
    }
    return l;
}

std::vector<Entry> EntriesFor(const Layout& l, int bitsPerPixel) {
    const bool rgb = l.kind == Kind::Rgb;
    const auto photometric = l.kind == Kind::Bilevel ? 1U : (rgb ? 2U : 3U);
    // An entry's value is the number itself when it fits four bytes, otherwise an offset; three
    // SHORTs need six.
    std::vector<Entry> e{
        {254, LongType, 1, 0},
        {256, ShortType, 1, l.width},
        {257, ShortType, 1, l.height},
        rgb ? Entry{258, ShortType, 3, l.software - BitsPerSampleBytes}
            : Entry{258, ShortType, 1, static_cast<std::uint32_t>(bitsPerPixel)},
        {259, ShortType, 1, 1},
        {262, ShortType, 1, photometric},
        {273, LongType, 1, l.pixels},
        {277, ShortType, 1, rgb ? 3U : 1U},
        {278, LongType, 1, l.height},
        {279, LongType, 1, l.pixelBytes()},
        {282, RationalType, 1, l.xResolution},
        {283, RationalType, 1, l.yResolution},
    };
    if (rgb) e.push_back({284, ShortType, 1, 1});
    e.push_back({296, ShortType, 1, 2});
    e.push_back({305, AsciiType, SoftwareBytes, l.software});
    // Appended last because its tag is the highest, which keeps the order ascending.
    if (l.kind == Kind::Palette) e.push_back({320, ShortType, 3 * l.colours, HeaderBytes});
    return e;
}

}  // namespace pixmerle::tiff
