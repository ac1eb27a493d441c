#pragma once
// Measuring and drawing the inscription's one line of text.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/capture.h"

namespace pixmerle {

// A font as the inscription holds it: the size is in points, turned into pixels at the
// screen's logical resolution.
struct TextFont {
    std::string face;
    int points = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const TextFont&) const = default;
};

struct TextExtent {
    int width = 0;
    int height = 0;
    bool operator==(const TextExtent&) const = default;
};

// How much of each pixel a line of text covers (0 to 255), rows from the top: what a mark's
// text and a badge's number are drawn from, the same in the window and in the saved picture.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height
    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const TextMask&) const = default;
};

class TextPainter {
public:
    virtual ~TextPainter() = default;
    // The pixel extent of `text` drawn on one line in `font` (the cell the opaque mode fills).
    [[nodiscard]] virtual TextExtent measure(const std::string& text, const TextFont& font) = 0;
    // Draws `text` on the capture with its cell's top-left corner at (x, y), in `textColor`;
    // the cell is filled with `background`, or left alone when it is negative. Positions are
    // not limited: the picture's border cuts the text.
    virtual void draw(Capture& capture, const std::string& text, const TextFont& font, long textColor, long background,
                      int x, int y) = 0;
    // `text` on one line in `font` at `dpi`, as coverage; empty for no text.
    [[nodiscard]] virtual TextMask mask(const std::string& text, const TextFont& font, int dpi) = 0;
};

}  // namespace pixmerle
