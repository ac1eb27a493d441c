#include "output/tiff/tiff_layout.h"

#include <cstddef>

#include "output/save_error.h"

namespace pixmerle::tiff {

namespace {

constexpr std::uint32_t kHeader = 8;
constexpr std::uint32_t kRational = 8;
constexpr std::uint32_t kSoftware = 10;
constexpr std::uint32_t kBitsPerSample = 6;  // three SHORTs 8, 8, 8
constexpr std::uint32_t kMaxSide = 65535;    // ImageWidth/ImageLength are SHORT

constexpr std::uint16_t kAscii = 2;
constexpr std::uint16_t kShort = 3;
constexpr std::uint16_t kLong = 4;
constexpr std::uint16_t kRationalType = 5;

// Bilevel: header, pixels, resolutions, software.
void PlaceBilevel(Layout& l) {
    l.pixels = kHeader;
    l.xResolution = l.pixels + l.pixelBytes();
    l.yResolution = l.xResolution + kRational;
    l.software = l.yResolution + kRational;
    l.ifd = l.software + kSoftware;
}

// Palette: header, colour map, resolutions, software, pixels.
void PlacePalette(Layout& l) {
    l.xResolution = kHeader + 6 * l.colours;
    l.yResolution = l.xResolution + kRational;
    l.software = l.yResolution + kRational;
    l.pixels = l.software + kSoftware;
    l.ifd = l.pixels + l.pixelBytes();
}

// RGB: header, resolutions, bits per sample, software, pixels.
void PlaceRgb(Layout& l) {
    l.xResolution = kHeader;
    l.yResolution = l.xResolution + kRational;
    l.software = l.yResolution + kRational + kBitsPerSample;
    l.pixels = l.software + kSoftware;
    l.ifd = l.pixels + l.pixelBytes();
}

void RequireFits(const Layout& l) {
    // A corrupt file would be worse than none: the IFD offset is a 32-bit LONG.
    const std::uint64_t end = std::uint64_t{l.rowBytes} * l.height + std::uint64_t{6} * l.colours + std::uint64_t{64 + 16 * 12};
    if (end > 0xFFFFFFFFULL) throw SaveError("picture too large for TIFF");
}

}  // namespace

std::optional<Layout> LayoutFor(const PictureView& p) {
    if (p.empty()) return std::nullopt;
    const int b = p.bitsPerPixel;
    if (b != 1 && b != 4 && b != 8 && b != 16 && b != 24 && b != 32) return std::nullopt;
    if (static_cast<std::uint32_t>(p.width) > kMaxSide || static_cast<std::uint32_t>(p.height) > kMaxSide) {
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
        if (b == 4) l.width = l.width / 4 * 4;
        l.rowBytes = l.width * static_cast<std::uint32_t>(b) / 8;
    } else {
        l.kind = Kind::Rgb;
        l.rowBytes = 3 * l.width;
    }
    RequireFits(l);
    switch (l.kind) {
    case Kind::Bilevel: PlaceBilevel(l); break;
    case Kind::Palette: PlacePalette(l); break;
    case Kind::Rgb: PlaceRgb(l); break;
    }
    return l;
}

std::vector<Entry> EntriesFor(const Layout& l, int bitsPerPixel) {
    const bool rgb = l.kind == Kind::Rgb;
    const auto photometric = l.kind == Kind::Bilevel ? 1U : (rgb ? 2U : 3U);
    std::vector<Entry> e{
        {254, kLong, 1, 0},
        {256, kShort, 1, l.width},
        {257, kShort, 1, l.height},
        rgb ? Entry{258, kShort, 3, l.software - kBitsPerSample}
            : Entry{258, kShort, 1, static_cast<std::uint32_t>(bitsPerPixel)},
        {259, kShort, 1, 1},
        {262, kShort, 1, photometric},
        {273, kLong, 1, l.pixels},
        {277, kShort, 1, rgb ? 3U : 1U},
        {278, kLong, 1, l.height},
        {279, kLong, 1, l.pixelBytes()},
        {282, kRationalType, 1, l.xResolution},
        {283, kRationalType, 1, l.yResolution},
    };
    if (rgb) e.push_back({284, kShort, 1, 1});
    e.push_back({296, kShort, 1, 2});
    e.push_back({305, kAscii, kSoftware, l.software});
    if (l.kind == Kind::Palette) e.push_back({320, kShort, 3 * l.colours, kHeader});
    return e;
}

}  // namespace pixmerle::tiff
