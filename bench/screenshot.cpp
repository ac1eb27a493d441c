/*
 * Paints a desktop-like picture from coordinates, constants and a hash alone, so the same size
 * gives the same bytes on every call. MakeScreenshot allocates the pixels, lays a Canvas over them
 * and paints from back to front, later shapes covering earlier ones. All drawing ends in
 * Canvas::Put, which clips, clamps and turns top-down coordinates into bottom-up rows.
 */
#include "bench/screenshot.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pixbench {

namespace {

// Each step can be undone in 32 bits (the multipliers are odd), so different inputs never collide.
// 0 stays 0.
std::uint32_t Hash(std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    return v ^ (v >> 16);
}

// Holds a reference to the pixels, so it must not outlive or resize that vector.
struct Canvas {
    int width;
    int height;
    std::vector<std::uint8_t>& bits;

    void Put(int x, int y, int r, int g, int b) {
        // Shapes sit at fixed places, so in a smaller picture the parts outside are dropped here.
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        // With height 1080, y = 0 lands in stored row 1079, the last.
        auto* p = bits.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        p[0] = static_cast<std::uint8_t>(std::clamp(b, 0, 255));
        p[1] = static_cast<std::uint8_t>(std::clamp(g, 0, 255));
        p[2] = static_cast<std::uint8_t>(std::clamp(r, 0, 255));
        p[3] = 0;
    }
    void Fill(int x0, int y0, int w, int h, int r, int g, int b) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) Put(x, y, r, g, b);
    }
};

// 7 x 11 glyph cells: the same character always looks the same, as real text does.
void Text(Canvas& c, int x0, int y0, int w, int h, std::uint32_t seed) {
    // Lines are 18 pixels apart: h = 37 gives two, h = 18 none.
    for (int line = 0; (line + 1) * 18 < h; ++line) {
        int x = x0 + 6;
        std::uint32_t state = Hash(seed + static_cast<std::uint32_t>(line));
        // A ragged right edge: for w = 200 a line stops 20 to 85 pixels short. w must be at least
        // 3, or the modulus is zero.
        const int end = x0 + w - 20 - static_cast<int>(state % static_cast<std::uint32_t>(w / 3));
        while (x + 8 < end) {
            state = Hash(state);
            const std::uint32_t glyph = state % 64;
            if (glyph < 8) {  // space
                x += 7;
                continue;
            }
            for (int gy = 0; gy < 11; ++gy)
                for (int gx = 0; gx < 6; ++gx) {
                    // Depends on the glyph and the cell, not the position. Cell numbers stay below
                    // 131, so no two glyphs share an input.
                    const std::uint32_t ink = Hash(glyph * 131 + static_cast<std::uint32_t>(gy * 7 + gx)) % 100;
                    if (ink < 30)
                        c.Put(x + gx, y0 + 4 + line * 18 + gy, 20, 20, 20);
                    else if (ink < 38)
                        c.Put(x + gx, y0 + 4 + line * 18 + gy, 140, 140, 150);  // smoothing
                }
            x += 7;
        }
    }
}

// Panels are filled before their text, which would otherwise be covered. w must be at least 223,
// as the document's text is w - 220 wide.
void Window(Canvas& c, int x0, int y0, int w, int h, std::uint32_t seed) {
    for (int y = 0; y < 30; ++y) c.Fill(x0, y0 + y, w, 1, 30 + y * 2, 80 + y * 3, 170 + y * 2);  // title gradient
    c.Fill(x0, y0 + 30, w, h - 30, 240, 240, 240);
    c.Fill(x0 + 1, y0 + 60, 200, h - 61, 225, 228, 235);  // side panel
    Text(c, x0 + 1, y0 + 60, 200, h - 61, seed + 1);
    c.Fill(x0 + 210, y0 + 60, w - 220, h - 70, 255, 255, 255);  // document
    Text(c, x0 + 210, y0 + 60, w - 220, h - 70, seed);
    for (int i = 0; i < 6; ++i) c.Fill(x0 + 8 + i * 80, y0 + 36, 72, 20, 220, 220, 220);  // toolbar buttons
}

void Photo(Canvas& c, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double fx = x / 40.0;
            const double fy = y / 55.0;
            // The same grain, -12 to 12, goes to all three channels, so it changes brightness more
            // than hue.
            const int n = static_cast<int>(Hash(static_cast<std::uint32_t>(y * w + x)) % 25) - 12;
            const int r = static_cast<int>(120 + 70 * std::sin(fx) * std::cos(fy * 0.7)) + n;
            const int g = static_cast<int>(110 + 60 * std::sin(fy + fx * 0.3)) + n;
            const int b = static_cast<int>(90 + 50 * std::cos(fx * 0.5 - fy)) + n;
            c.Put(x0 + x, y0 + y, r, g, b);
        }
}

}  // namespace

Screenshot MakeScreenshot(int width, int height) {
    Screenshot s;
    s.bits.assign(static_cast<std::size_t>(width) * height * 4, 0);
    Canvas c{width, height, s.bits};
    for (int y = 0; y < height; ++y) c.Fill(0, y, width, 1, 20 + y / 12, 60 + y / 10, 110 + y / 9);  // desktop
    Window(c, 60, 40, 1150, 880, 7);
    Photo(c, 1260, 120, 600, 420);
    Window(c, 1240, 580, 640, 400, 99);
    c.Fill(0, height - 40, width, 40, 32, 36, 44);  // taskbar
    for (int i = 0; i < 10; ++i) {
        // Three bytes of the hash make the colour; i = 0 hashes to 0, a black icon.
        const auto v = Hash(static_cast<std::uint32_t>(i));
        c.Fill(60 + i * 48, height - 34, 28, 28, static_cast<int>(v & 255), static_cast<int>((v >> 8) & 255),
               static_cast<int>((v >> 16) & 255));
    }
    s.view.width = width;
    s.view.height = height;
    s.view.bitsPerPixel = 32;
    // Returning s by move or in place keeps the vector's buffer, so this pointer stays valid.
    s.view.bits = s.bits.data();
    return s;
}

}  // namespace pixbench
