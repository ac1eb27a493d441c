#pragma once
// What the selection window draws over the frozen picture, placed here and drawn by the
// window: the frame's two lines and its handles, the size readout, the loupe and the hint.
// None of it is ever part of the picture.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "capture/box.h"
#include "capture/frame_geometry.h"
#include "capture/marks.h"
#include "core/pixel_color.h"

namespace pixmerle {

struct TextSize {
    int width = 0;
    int height = 0;
};
// The drawn size of one line in the window's overlay font.
using MeasureText = std::function<TextSize(std::string_view)>;

// Pixels across the loupe's grid; odd, so one pixel is the centre.
inline constexpr int LoupePixels = 15;

// Sizes at the window's DPI, from their 96-DPI design values.
struct OverlayMetrics {
    int handle = 7;       // side of a handle square, odd so it centres on a pixel
    int readoutGap = 8;   // between the frame's lines and the readout
    int padding = 4;      // inside the readout, the loupe's text and the hint
    int loupeCell = 8;    // one picture pixel in the loupe
    int loupeGap = 24;    // between the pointer and the loupe
    int hintTop = 24;     // between the top of the screen and the hint
    int fontPoints = 9;   // the overlay font, in points at this DPI
    int toolButton = 24;  // side of a button of the marks' toolbar
    int toolGap = 3;      // between its buttons and around them

    [[nodiscard]] static OverlayMetrics ForDpi(int dpi);
    bool operator==(const OverlayMetrics&) const = default;
};

// "300 × 200", "10, 20", "#C03010".
[[nodiscard]] std::string SizeText(int width, int height);
[[nodiscard]] std::string PointText(int x, int y);
[[nodiscard]] std::string ColorText(Rgb color);

// The readout beside the frame's top-left outside corner; below the frame when there is no
// room above, inside its top-left corner when there is none below either; slid left to stay
// on the screen. A place that would cover the pointer is passed over while another fits.
[[nodiscard]] Box PlaceReadout(const Frame& frame, int width, int height, int screenWidth, int screenHeight,
                               int pointerX, int pointerY, int gap);
// The loupe below and right of the pointer, flipped left or up near an edge. Empty when the
// screen has no place for it that leaves the pointer's pixel uncovered.
[[nodiscard]] Box PlaceLoupe(int pointerX, int pointerY, int width, int height, int screenWidth, int screenHeight,
                             int gap);
// Top centre.
[[nodiscard]] Box PlaceHint(int width, int height, int screenWidth, int top);
// The frame's lines: a light one around its outermost pixels and a dark one around that, as
// four strips (top, bottom, left, right) two pixels thick. The frame's own pixels stay visible.
[[nodiscard]] std::array<Box, 4> FrameLines(const Frame& frame);
// Squares centred on the lines at the corners and, where the frame is long enough, at the
// middles of the sides: where the resize zones are.
[[nodiscard]] std::vector<Box> HandleBoxes(const Frame& frame, int handle);

// The marks' toolbar: a button per tool in ToolKeys' order, then the colour.
inline constexpr int ToolbarButtons = static_cast<int>(ToolKeys.size()) + 1;
inline constexpr int ColorButton = ToolbarButtons - 1;
struct Toolbar {
    Box bar;
    std::array<Box, ToolbarButtons> buttons{};
    bool operator==(const Toolbar&) const = default;
};
// Below the frame's bottom-right outside corner; above its top-right one when there is no room
// below; slid to stay on the screen. Without room outside, inside the frame's bottom-right
// corner when `inside` allows it (once marks are being made), else none (an empty bar).
[[nodiscard]] Toolbar PlaceToolbar(const Frame& frame, int screenWidth, int screenHeight, const OverlayMetrics& m,
                                   bool inside);
// The button under a point, or -1.
[[nodiscard]] int ToolbarButtonAt(const Toolbar& toolbar, int x, int y);

// The state the overlay shows.
struct OverlayInput {
    Frame frame;
    DragMode mode = DragMode::None;
    bool pointerInside = false;  // the pointer is over the window and has moved since it opened
    int pointerX = 0;
    int pointerY = 0;
    Rgb pointerColor;  // the frozen picture's pixel under the pointer
    bool loupeEnabled = true;
    bool hintShown = false;
    std::string_view hintText;
    int screenWidth = 0;
    int screenHeight = 0;
    int dpi = 96;

    bool toolbarShown = false;
    bool toolbarInside = false;  // may go over the frame's inside when there is no room outside
    MarkTool tool = MarkTool::None;
    Rgb color;
    int hoveredButton = -1;
    std::string_view tipText;  // the hovered button's
    Box caret;                 // of the text being typed; empty when none
    bool dimmed = false;       // the screen outside the frame
};

struct Overlay {
    OverlayMetrics metrics;
    bool frameShown = false;
    Frame frame;
    std::array<Box, 4> lines{};
    std::vector<Box> handles;

    bool readoutShown = false;
    Box readout;
    std::vector<std::string> readoutLines;  // size, then the corner while drawing or moving

    bool loupeShown = false;
    Box loupe;
    Box loupeGrid;   // LoupePixels cells of loupeCell, inside a one-pixel border
    int loupeX = 0;  // the picture pixel in the grid's centre
    int loupeY = 0;
    std::vector<std::string> loupeLines;  // the pointer's coordinates, the centre's colour

    bool hintShown = false;
    Box hint;
    std::string hintText;

    bool toolbarShown = false;
    Toolbar toolbar;
    MarkTool tool = MarkTool::None;
    Rgb color;
    int hoveredButton = -1;

    bool tipShown = false;
    Box tip;
    std::string tipText;

    bool caretShown = false;
    Box caret;

    bool dimmed = false;
    Box screen;

    int lineHeight = 0;  // of the overlay font

    bool operator==(const Overlay&) const = default;
};

// Places everything `input` shows.
[[nodiscard]] Overlay LayOutOverlay(const OverlayInput& input, const MeasureText& measure);
// The boxes to repaint when the screen goes from `before` to `after`: the old and new places of
// whatever changed, nothing else (a moved frame's inside is not among them).
[[nodiscard]] std::vector<Box> ChangedBoxes(const Overlay& before, const Overlay& after);

// Joins boxes that lie close together (their joint bounds waste at most `slack` pixels beyond
// what they cover) so that each group is repainted and shown in one go, and far-apart pieces,
// such as the two sides of a large frame, never make one big rectangle.
[[nodiscard]] std::vector<Box> GroupBoxes(std::vector<Box> boxes, long long slack);

}  // namespace pixmerle
