#pragma once
// The marks drawn on the area before it is taken (boxes, arrows, numbered badges, text and
// redactions) as values in picture coordinates, their sizes at a DPI and what each covers.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "capture/box.h"
#include "core/pixel_color.h"
#include "platform/text_painter.h"

namespace pixmerle {

namespace vk {
inline constexpr int Back = 8;
inline constexpr int Y = 89;
inline constexpr int Z = 90;
}  // namespace vk

// What a press in the selection does: None is the frame's drawing, moving and resizing.
enum class MarkTool { None, Box, Arrow, Badge, Text, Redaction };

// The tools in the toolbar's order, each with the key that chooses it.
struct ToolKey {
    MarkTool tool;
    int key;
};
inline constexpr std::array<ToolKey, 5> ToolKeys{{
    {MarkTool::Box, 'R'},
    {MarkTool::Arrow, 'A'},
    {MarkTool::Badge, 'N'},
    {MarkTool::Text, 'T'},
    {MarkTool::Redaction, 'X'},
}};
inline constexpr int ColorKey = 'C';  // the palette's next colour
inline constexpr int FrameKey = 'F';  // back to the frame
[[nodiscard]] std::optional<MarkTool> ToolForKey(int virtualKey);

// Red first; the rest are told apart on light and dark pictures alike.
inline constexpr std::array<Rgb, 6> MarkPalette{{
    {220, 30, 30},
    {255, 200, 0},
    {30, 170, 60},
    {30, 100, 230},
    {0, 0, 0},
    {255, 255, 255},
}};

// The interface's face, which carries Cyrillic.
inline constexpr const char* MarkFontFace = "Tahoma";

// Sizes at a DPI, from their 96-DPI design values. A redaction block is never under 12 px.
struct MarkMetrics {
    int stroke = 3;        // the box's and the arrow's line
    int badgeRadius = 12;  // the numbered badge
    int block = 12;        // a redaction block's side
    int textPoints = 14;   // typed text
    int badgePoints = 10;  // a badge's number, bold

    [[nodiscard]] static MarkMetrics ForDpi(int dpi);
    bool operator==(const MarkMetrics&) const = default;
};

struct Mark {
    MarkTool tool = MarkTool::Box;
    // The press: a box's or redaction's corner, the arrow's tail, the badge's centre, the
    // text's top-left corner.
    int x0 = 0;
    int y0 = 0;
    // The release: the opposite corner, the arrow's tip.
    int x1 = 0;
    int y1 = 0;
    Rgb color;
    int stroke = 3;    // the line of a box or an arrow
    int size = 12;     // a redaction's block, a badge's radius
    std::string text;  // typed text, a badge's number
    TextMask label;    // the text as drawn

    bool operator==(const Mark&) const = default;
};

// An arrow's head: its length along the arrow and half its width across, from the line's width.
[[nodiscard]] constexpr int ArrowHeadLength(int stroke) { return 4 * stroke + 4; }
[[nodiscard]] constexpr int ArrowHeadHalfWidth(int stroke) { return 2 * stroke + 3; }

// The rectangle from the press to the release, both pixels included.
[[nodiscard]] Box DraggedBox(const Mark& mark);
// Every pixel the mark may change, before any clip.
[[nodiscard]] Box MarkBounds(const Mark& mark);
// The four strips of a box's outline (top, bottom, left, right), inside the dragged rectangle.
[[nodiscard]] std::array<Box, 4> OutlineStrips(const Mark& mark);
// The pixels that change when a mark being drawn goes from `before` to `after` (either may be
// none): a growing box's outline, not its inside; a redaction's new blocks, not those that stay.
[[nodiscard]] std::vector<Box> MarkChange(const std::optional<Mark>& before, const std::optional<Mark>& after);
// The same mark moved by (dx, dy).
[[nodiscard]] Mark Shifted(Mark mark, int dx, int dy);
// The colour that reads on a badge's fill: black on light colours, white on the others.
[[nodiscard]] Rgb LabelColor(Rgb fill);

}  // namespace pixmerle
