/*
 * Merges a pointer's shape into a picture's pixels in place. DrawPointer checks its input, clips
 * the shape to the picture and walks the overlap; for each pixel it reads the present colour with
 * PixelColor, lets `drawn` combine it with the shape's, and has putPixel store the result in the
 * picture's own format. Reading and writing share one buffer, so each pixel is visited just once:
 * a second pass would blend or invert it again.
 */
#include "capture/pointer_overlay.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "core/pixel_color.h"

namespace pixmerle {

namespace {

// Compares squared distances, which order entries as real distances would. The strict comparison
// keeps the lowest index among equals, and an empty table gives 0.
int nearestEntry(const PictureView& p, Rgb c) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < p.palette.size(); ++i) {
        const PaletteEntry& e = p.palette[i];
        const int dr = e.red - c.red;
        const int dg = e.green - c.green;
        const int db = e.blue - c.blue;
        if (const int d = dr * dr + dg * dg + db * db; d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void putPixel(const PictureView& p, std::uint8_t* bits, int x, int y, Rgb c) {
    // Rows are stored bottom-up: in a picture 10 high, y = 0 is stored row 9. Nothing here checks
    // x and y, so the caller must have clipped them.
    std::uint8_t* row = bits + static_cast<std::size_t>(p.height - 1 - y) * p.stride();
    const auto ux = static_cast<std::size_t>(x);
    switch (p.bitsPerPixel) {
        case 32:
        case 24: {
            std::uint8_t* px = row + ux * static_cast<std::size_t>(p.bitsPerPixel / 8);
            // At 32 bits the fourth byte keeps its value.
            px[0] = c.blue;
            px[1] = c.green;
            px[2] = c.red;
            return;
        }
        case 16: {
            // Red 255, green 128, blue 0 becomes 0xFC00 with six bits of green and 0x7E00 with
            // five; the low byte is stored first.
            const unsigned v = p.masks565 ? ((c.red >> 3U) << 11U) | ((c.green >> 2U) << 5U) | (c.blue >> 3U)
                                          : ((c.red >> 3U) << 10U) | ((c.green >> 3U) << 5U) | (c.blue >> 3U);
            row[ux * 2] = static_cast<std::uint8_t>(v);
            row[ux * 2 + 1] = static_cast<std::uint8_t>(v >> 8U);
            return;
        }
        case 8: row[ux] = static_cast<std::uint8_t>(nearestEntry(p, c)); return;
        case 4: {
            const auto index = static_cast<unsigned>(nearestEntry(p, c));
            std::uint8_t& byte = row[ux / 2];
            // Two pixels share a byte, the even x in the high half, so the neighbour's half is
            // masked and put back.
            byte = static_cast<std::uint8_t>(ux % 2 == 0 ? (byte & 0x0FU) | (index << 4U) : (byte & 0xF0U) | index);
            return;
        }
        case 1: {
            // The leftmost pixel is the highest bit: x = 10 is bit 0x20 of byte 1.
            const unsigned bit = 0x80U >> (ux % 8);
            std::uint8_t& byte = row[ux / 8];
            byte = static_cast<std::uint8_t>(nearestEntry(p, c) != 0 ? byte | bit : byte & ~bit);
            return;
        }
        default: return;
    }
}

std::uint8_t channel(std::uint32_t colour, unsigned shift) { return static_cast<std::uint8_t>(colour >> shift); }

// What the screen showed at a pixel under the pointer's pixel.
Rgb drawn(Rgb screen, std::uint32_t colour, bool keep, bool blended) {
    const Rgb c{channel(colour, 16), channel(colour, 8), channel(colour, 0)};
    if (blended) {
        const unsigned a = channel(colour, 24);
        const auto mix = [a](unsigned over, unsigned under) {
            // Adding 127 rounds to the nearest: 200 over 101 at alpha 128 is 150.69 and gives 151.
            return static_cast<std::uint8_t>((over * a + under * (255 - a) + 127) / 255);
        };
        return {mix(c.red, screen.red), mix(c.green, screen.green), mix(c.blue, screen.blue)};
    }
    // Without `keep` the shape's colour replaces the screen's. With it, black leaves the screen as
    // it was and white inverts it.
    const Rgb kept = keep ? screen : Rgb{};
    return {static_cast<std::uint8_t>(kept.red ^ c.red), static_cast<std::uint8_t>(kept.green ^ c.green),
            static_cast<std::uint8_t>(kept.blue ^ c.blue)};
}

}  // namespace

void DrawPointer(const PictureView& picture, std::uint8_t* bits, ScreenPoint origin, const PointerImage& pointer) {
    if (picture.empty() || bits == nullptr || pointer.width <= 0 || pointer.height <= 0) return;
    const std::size_t count = static_cast<std::size_t>(pointer.width) * static_cast<std::size_t>(pointer.height);
    if (pointer.colour.size() < count || (!pointer.blended && pointer.keep.size() < count)) return;
    // The shape's top-left in the picture, in 64 bits: a pointer far off the screen stays off it.
    const long long left = static_cast<long long>(pointer.at.x) - pointer.hotX - origin.x;
    const long long top = static_cast<long long>(pointer.at.y) - pointer.hotY - origin.y;
    // A shape 32 wide at left = -3 covers columns 0 to 28, starting from its own column 3. Wholly
    // outside, the start is not below the end and the loops do nothing.
    const long long x0 = std::max(0LL, left);
    const long long y0 = std::max(0LL, top);
    const long long x1 = std::min<long long>(picture.width, left + pointer.width);
    const long long y1 = std::min<long long>(picture.height, top + pointer.height);
    PictureView view = picture;
    view.bits = bits;
    for (long long y = y0; y < y1; ++y)
        for (long long x = x0; x < x1; ++x) {
            const auto i = static_cast<std::size_t>((y - top) * pointer.width + (x - left));
            const bool keep = !pointer.keep.empty() && pointer.keep[i] != 0;
            const Rgb screen = PixelColor(view, static_cast<int>(x), static_cast<int>(y));
            putPixel(view, bits, static_cast<int>(x), static_cast<int>(y),
                     drawn(screen, pointer.colour[i], keep, pointer.blended));
        }
}

}  // namespace pixmerle
