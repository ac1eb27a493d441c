/*
 * Reads one pixel straight from the DIB rows, with topRow turning the top-down y into the
 * bottom-up storage order.
 */
#include "core/pixel_color.h"

namespace pixmerle {

namespace {

// Repeating the top bits at the bottom spreads the range evenly: 31 becomes 248 | 7 = 255, 16
// becomes 128 | 4 = 132.
std::uint8_t widen5(unsigned v) { return static_cast<std::uint8_t>((v << 3) | (v >> 2)); }
std::uint8_t widen6(unsigned v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); }

Rgb fromPalette(const PictureView& p, unsigned index) {
    // A pixel may hold an index beyond a short palette; it reads as black.
    if (index >= p.palette.size()) return {};
    const PaletteEntry& e = p.palette[index];
    return {e.red, e.green, e.blue};
}

}  // namespace

Rgb PixelColor(const PictureView& p, int x, int y) {
    if (p.empty() || x < 0 || y < 0 || x >= p.width || y >= p.height) return {};
    const std::uint8_t* row = p.topRow(y);
    const auto ux = static_cast<unsigned>(x);
    switch (p.bitsPerPixel) {
        case 32:
        case 24: {
            const std::uint8_t* px = row + ux * static_cast<unsigned>(p.bitsPerPixel / 8);
            return {px[2], px[1], px[0]};
        }
        case 16: {
            const unsigned v = row[ux * 2] | (row[ux * 2 + 1] << 8);
            if (p.masks565) return {widen5((v >> 11) & 31), widen6((v >> 5) & 63), widen5(v & 31)};
            return {widen5((v >> 10) & 31), widen5((v >> 5) & 31), widen5(v & 31)};
        }
        case 8: return fromPalette(p, row[ux]);
        // The left pixel of each pair sits in the high four bits.
        case 4: return fromPalette(p, (ux % 2 == 0 ? row[ux / 2] >> 4 : row[ux / 2]) & 15);
        // Bit 7 is the leftmost pixel: x = 10 reads byte 1, shifted right by 5.
        case 1: return fromPalette(p, (row[ux / 8] >> (7 - ux % 8)) & 1);
        default: return {};
    }
}

}  // namespace pixmerle
