#pragma once
// Measuring and drawing the inscription's one line of text.
#include <string>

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
};

}  // namespace pixmerle
