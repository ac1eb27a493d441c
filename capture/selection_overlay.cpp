/*
 * Computes where each piece of the selection window's overlay goes and which areas must be
 * repainted when it changes. LayOutOverlay scales the metrics to the DPI, measures the texts and
 * calls the Place functions, collecting boxes and contents in one Overlay value. ChangedBoxes
 * compares two such values piece by piece, and GroupBoxes merges its result into fewer rectangles.
 * The functions keep no state between calls, so the caller has to hold on to the previous Overlay
 * for the comparison.
 */
#include "capture/selection_overlay.h"

#include <algorithm>
#include <cstdio>

namespace pixmerle {

namespace {

// Rounds to the nearest pixel but never down to nothing: 3 at 120 DPI is 408 / 96, so 4.
int scaled(int designPixels, int dpi) { return std::max(1, (designPixels * dpi + 48) / 96); }

// The first of `starts` that keeps [start, start + size) inside [0, limit), or the clamped
// first one; `separate` tells whether a start was taken as it was.
int fitOnAxis(std::initializer_list<int> starts, int size, int limit, bool& separate) {
    for (int start : starts) {
        if (start >= 0 && start + size <= limit) {
            separate = true;
            return start;
        }
    }
    // Nothing fits as asked. The inner max keeps the clamp's bounds in order when size exceeds
    // limit, which gives 0.
    separate = false;
    return std::clamp(*starts.begin(), 0, std::max(0, limit - size));
}

// An odd side is symmetric about the point: side 7 at x = 10 covers 7 to 13. An even side would
// reach one pixel further left and up.
Box centredOn(int x, int y, int side) { return {x - side / 2, y - side / 2, side, side}; }

// Records the old and new place of a piece that appeared, went, moved or changed.
class Changes {
public:
    void piece(bool shownBefore, const Box& before, bool shownAfter, const Box& after, bool sameContent) {
        // Nothing to repaint if the piece is hidden both times, or shown both times with the same
        // box and content. The box of a hidden piece is not looked at, so it may hold anything.
        if (shownBefore == shownAfter && (!shownBefore || (before == after && sameContent))) return;
        if (shownBefore) add(before);
        if (shownAfter) add(after);
    }
    void add(const Box& box) {
        if (!box.empty()) boxes.push_back(box);
    }
    std::vector<Box> boxes;
};

}  // namespace

OverlayMetrics OverlayMetrics::ForDpi(int dpi) {
    const OverlayMetrics design;
    OverlayMetrics m;
    // Scaling can give an even side, which the lowest bit makes odd again: 7 at 192 DPI becomes
    // 14, then 15. fontPoints is not scaled here and keeps its design value.
    m.handle = scaled(design.handle, dpi) | 1;
    m.readoutGap = scaled(design.readoutGap, dpi);
    m.padding = scaled(design.padding, dpi);
    m.loupeCell = scaled(design.loupeCell, dpi);
    m.loupeGap = scaled(design.loupeGap, dpi);
    m.hintTop = scaled(design.hintTop, dpi);
    m.toolButton = scaled(design.toolButton, dpi);
    m.toolGap = scaled(design.toolGap, dpi);
    return m;
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + " \xC3\x97 " + std::to_string(height);  // U+00D7 multiplication sign
}

std::string PointText(int x, int y) { return std::to_string(x) + ", " + std::to_string(y); }

std::string ColorText(Rgb color) {
    // Exactly the seven characters of "#RRGGBB" and the terminating null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color.red, color.green, color.blue);
    return text;
}

Box PlaceReadout(const Frame& f, int width, int height, int screenWidth, int screenHeight, int pointerX, int pointerY,
                 int gap) {
    // The right edge is corrected first and the left one last, so a readout wider than the screen
    // starts at 0 and runs off on the right.
    const auto slid = [&](int left, int top) {
        if (left + width > screenWidth) left = screenWidth - width;
        return Box{std::max(0, left), top, width, height};
    };
    const Box candidates[] = {
        slid(f.left, f.top - gap - height),    // above the top-left corner
        slid(f.left, f.top + f.height + gap),  // below the bottom-left corner
        slid(f.left + gap, f.top + gap),       // inside, when the frame fills the screen's height
    };
    // Only the vertical extent needs testing, since slid has already settled the horizontal one.
    const auto fits = [&](const Box& b) { return b.top >= 0 && b.bottom() <= screenHeight; };
    // Two passes over the same order of preference: the first also demands that the pointer stays
    // uncovered, the second gives that up rather than leave the preferred places.
    for (const Box& b : candidates)
        if (fits(b) && !b.contains(pointerX, pointerY)) return b;
    for (const Box& b : candidates)
        if (fits(b)) return b;
    // No candidate fits vertically, so the inside one is pushed onto the screen; a readout taller
    // than the screen starts at its top.
    Box last = candidates[2];
    last.top = std::clamp(last.top, 0, std::max(0, screenHeight - height));
    return last;
}

Box PlaceLoupe(int pointerX, int pointerY, int width, int height, int screenWidth, int screenHeight, int gap) {
    if (width > screenWidth || height > screenHeight) return {};
    bool apartX = false;
    bool apartY = false;
    // The extra 1 steps over the pointer's own pixel, so both sides leave the same distance: with
    // the pointer at 100 and a gap of 24, the loupe starts at 125 or ends before 76.
    const int left = fitOnAxis({pointerX + gap + 1, pointerX - gap - width}, width, screenWidth, apartX);
    const int top = fitOnAxis({pointerY + gap + 1, pointerY - gap - height}, height, screenHeight, apartY);
    // Apart on one axis is enough to leave the pointer's pixel uncovered.
    if (!apartX && !apartY) return {};
    return {left, top, width, height};
}

Box PlaceHint(int width, int height, int screenWidth, int top) {
    return {std::max(0, (screenWidth - width) / 2), top, width, height};
}

std::array<Box, 4> FrameLines(const Frame& f) {
    // Each strip is two pixels longer than the frame at both ends, so the strips overlap at the
    // corners and leave no notch. A frame at left 10 and 100 wide covers 10 to 109, and its top
    // strip 8 to 111.
    return {{
        {f.left - 2, f.top - 2, f.width + 4, 2},
        {f.left - 2, f.top + f.height, f.width + 4, 2},
        {f.left - 2, f.top - 2, 2, f.height + 4},
        {f.left + f.width, f.top - 2, 2, f.height + 4},
    }};
}

std::vector<Box> HandleBoxes(const Frame& f, int handle) {
    // Centred on the light line, which lies just outside the frame's pixels.
    const int x0 = f.left - 1;
    // One past the last column, hence already outside: left 10 and width 100 give x0 = 9 and x1 =
    // 110.
    const int x1 = f.left + f.width;
    const int y0 = f.top - 1;
    const int y1 = f.top + f.height;
    std::vector<Box> boxes{centredOn(x0, y0, handle), centredOn(x1, y0, handle), centredOn(x0, y1, handle),
                           centredOn(x1, y1, handle)};
    // The limit keeps the middle handle clear of the corner ones: with a handle of 7 and a width
    // of 21 the centres are 11 apart, leaving 4 free pixels between squares.
    if (f.width >= 3 * handle) {
        boxes.push_back(centredOn((x0 + x1) / 2, y0, handle));
        boxes.push_back(centredOn((x0 + x1) / 2, y1, handle));
    }
    if (f.height >= 3 * handle) {
        boxes.push_back(centredOn(x0, (y0 + y1) / 2, handle));
        boxes.push_back(centredOn(x1, (y0 + y1) / 2, handle));
    }
    return boxes;
}

Toolbar PlaceToolbar(const Frame& f, int screenWidth, int screenHeight, const OverlayMetrics& m, bool inside) {
    // Each button brings one gap and the last term adds the outer one, so the buttons have equal
    // space on both sides.
    const int width = ToolbarButtons * (m.toolButton + m.toolGap) + m.toolGap;
    const int height = m.toolButton + 2 * m.toolGap;
    const int gap = m.readoutGap;
    // Right edges are aligned first; the clamp then slides the bar back onto the screen for a
    // frame narrower than the bar near the left edge.
    const int left = std::clamp(f.left + f.width - width, 0, std::max(0, screenWidth - width));
    const int tops[] = {f.top + f.height + gap, f.top - gap - height};
    // -1 marks that no outside place was found; an accepted top is never negative.
    int top = -1;
    for (int t : tops) {
        if (t >= 0 && t + height <= screenHeight) {
            top = t;
            break;
        }
    }
    if (top < 0 && !inside) return {};
    if (top < 0) top = std::clamp(f.top + f.height - gap - height, 0, std::max(0, screenHeight - height));
    Toolbar t;
    t.bar = {left, top, width, height};
    for (int i = 0; i < ToolbarButtons; ++i)
        t.buttons[static_cast<std::size_t>(i)] = {left + m.toolGap + i * (m.toolButton + m.toolGap), top + m.toolGap,
                                                  m.toolButton, m.toolButton};
    return t;
}

// A point on the bar's padding or in a gap between buttons belongs to no button and also gives -1.
int ToolbarButtonAt(const Toolbar& toolbar, int x, int y) {
    for (int i = 0; i < ToolbarButtons; ++i)
        if (toolbar.buttons[static_cast<std::size_t>(i)].contains(x, y)) return i;
    return -1;
}

Overlay LayOutOverlay(const OverlayInput& in, const MeasureText& measure) {
    Overlay o;
    o.metrics = OverlayMetrics::ForDpi(in.dpi);
    const OverlayMetrics& m = o.metrics;
    // One digit's height serves as the line height for the readout and the loupe; the tip and the
    // hint use the height of their own text.
    o.lineHeight = measure("0").height;
    o.screen = {0, 0, in.screenWidth, in.screenHeight};
    const auto widest = [&](const std::vector<std::string>& lines) {
        int w = 0;
        for (const std::string& line : lines) w = std::max(w, measure(line).width);
        return w;
    };

    const Frame& f = in.frame;
    if (f.visible) {
        o.frameShown = true;
        o.frame = f;
        o.lines = FrameLines(f);
        o.handles = HandleBoxes(f, m.handle);
        o.readoutShown = true;
        o.readoutLines.push_back(SizeText(f.width, f.height));
        // The corner's position is added only while it can change with the drag, which makes the
        // readout one line taller in these modes.
        if (in.mode == DragMode::Drawing || in.mode == DragMode::Moving)
            o.readoutLines.push_back(PointText(f.left, f.top));
        const int w = widest(o.readoutLines) + 2 * m.padding;
        const int h = static_cast<int>(o.readoutLines.size()) * o.lineHeight + 2 * m.padding;
        o.readout = PlaceReadout(f, w, h, in.screenWidth, in.screenHeight, in.pointerX, in.pointerY, m.readoutGap);
    }

    // Before a frame is drawn, and while a corner or a side is dragged.
    const bool aiming =
        (!f.visible && in.mode == DragMode::None) || in.mode == DragMode::Drawing || in.mode == DragMode::Resizing;
    if (in.loupeEnabled && in.pointerInside && aiming) {
        o.loupeLines = {PointText(in.pointerX, in.pointerY), ColorText(in.pointerColor)};
        const int grid = LoupePixels * m.loupeCell;
        // The 2 is the one-pixel border on both sides of the grid. At 96 DPI the grid is 15 * 8 =
        // 120, so the loupe is at least 122 wide, and wider if its text needs it.
        const int w = std::max(grid + 2, widest(o.loupeLines) + 2 * m.padding);
        const int h = grid + 2 + 2 * o.lineHeight + 2 * m.padding;
        const Box place = PlaceLoupe(in.pointerX, in.pointerY, w, h, in.screenWidth, in.screenHeight, m.loupeGap);
        // An empty place means the loupe would cover the pointer or exceed the screen; it then
        // stays hidden.
        if (!place.empty()) {
            o.loupeShown = true;
            o.loupe = place;
            // Centred across, because wide text can make the loupe wider than its grid; one pixel
            // down for the border.
            o.loupeGrid = {place.left + (w - grid) / 2, place.top + 1, grid, grid};
            o.loupeX = in.pointerX;
            o.loupeY = in.pointerY;
        }
    }

    if (f.visible && in.toolbarShown) {
        o.toolbar = PlaceToolbar(f, in.screenWidth, in.screenHeight, m, in.toolbarInside);
        // PlaceToolbar may find no room, so being asked for is not enough to be shown. The tip
        // below depends on this result.
        o.toolbarShown = !o.toolbar.bar.empty();
        o.tool = in.tool;
        o.color = in.color;
        o.hoveredButton = in.hoveredButton;
        if (o.toolbarShown && in.hoveredButton >= 0 && !in.tipText.empty()) {
            // Under the toolbar, or over it where the screen ends.
            o.tipShown = true;
            o.tipText = std::string(in.tipText);
            const TextSize text = measure(o.tipText);
            const int w = text.width + 2 * m.padding;
            const int h = text.height + 2 * m.padding;
            const Box& bar = o.toolbar.bar;
            const int below = bar.bottom() + m.toolGap;
            const int top = below + h <= in.screenHeight ? below : bar.top - m.toolGap - h;
            o.tip = {std::clamp(bar.left, 0, std::max(0, in.screenWidth - w)), std::max(0, top), w, h};
        }
    }
    if (!in.caret.empty()) {
        o.caretShown = true;
        o.caret = in.caret;
    }
    // Without a visible frame there is no inside to keep bright, so the request is ignored.
    // ChangedBoxes relies on this: two dimmed overlays both have a valid frame.
    o.dimmed = in.dimmed && f.visible;

    if (in.hintShown && !in.hintText.empty()) {
        o.hintShown = true;
        o.hintText = std::string(in.hintText);
        const TextSize text = measure(o.hintText);
        // The hint gets twice the padding at its left and right, but the single one above and
        // below.
        o.hint = PlaceHint(text.width + 4 * m.padding, text.height + 2 * m.padding, in.screenWidth, m.hintTop);
    }
    return o;
}

std::vector<Box> ChangedBoxes(const Overlay& a, const Overlay& b) {
    Changes c;
    if (a.metrics != b.metrics || a.lineHeight != b.lineHeight) {
        // Every piece changes size: repaint all of both.
        for (const Overlay* o : {&a, &b}) {
            if (o->frameShown) {
                for (const Box& box : o->lines) c.add(box);
                for (const Box& box : o->handles) c.add(box);
            }
            if (o->readoutShown) c.add(o->readout);
            if (o->loupeShown) c.add(o->loupe);
            if (o->hintShown) c.add(o->hint);
            if (o->toolbarShown) c.add(o->toolbar.bar);
            if (o->tipShown) c.add(o->tip);
            if (o->caretShown) c.add(o->caret);
        }
        return c.boxes;
    }
    const Box frameA{a.frame.left, a.frame.top, a.frame.width, a.frame.height};
    const Box frameB{b.frame.left, b.frame.top, b.frame.width, b.frame.height};
    // When the dimming stays and the frame moves or changes size, pixels outside both frames
    // remain dimmed, so the bounds of the two frames are enough.
    if (a.dimmed != b.dimmed || (b.dimmed && frameA != frameB)) {
        // What is dimmed changes: around both frames, or the whole screen when the dimming
        // comes or goes.
        c.add(a.dimmed != b.dimmed ? Bounds(a.screen, b.screen) : Bounds(frameA, frameB));
    }
    // The strips are compared one by one: dragging the right side changes the top, bottom and
    // right strips, while the left one is not repainted.
    for (std::size_t i = 0; i < a.lines.size(); ++i) c.piece(a.frameShown, a.lines[i], b.frameShown, b.lines[i], true);
    const std::vector<Box> none;
    const std::vector<Box>& ha = a.frameShown ? a.handles : none;
    const std::vector<Box>& hb = b.frameShown ? b.handles : none;
    // The number of handles changes when a side crosses the length limit for a middle handle.
    // Equal counts are compared by index; otherwise all old and new handles are repainted.
    if (ha.size() == hb.size()) {
        for (std::size_t i = 0; i < ha.size(); ++i) c.piece(true, ha[i], true, hb[i], true);
    } else {
        for (const Box& box : ha) c.add(box);
        for (const Box& box : hb) c.add(box);
    }
    c.piece(a.readoutShown, a.readout, b.readoutShown, b.readout, a.readoutLines == b.readoutLines);
    // The frozen picture does not change, so the centre pixel's coordinates tell whether the grid
    // shows the same pixels.
    c.piece(a.loupeShown, a.loupe, b.loupeShown, b.loupe,
            a.loupeGrid == b.loupeGrid && a.loupeX == b.loupeX && a.loupeY == b.loupeY && a.loupeLines == b.loupeLines);
    c.piece(a.hintShown, a.hint, b.hintShown, b.hint, a.hintText == b.hintText);
    // The buttons need no comparison of their own: their boxes follow from the bar and the
    // metrics, which are equal here.
    c.piece(a.toolbarShown, a.toolbar.bar, b.toolbarShown, b.toolbar.bar,
            a.tool == b.tool && a.color == b.color && a.hoveredButton == b.hoveredButton);
    c.piece(a.tipShown, a.tip, b.tipShown, b.tip, a.tipText == b.tipText);
    c.piece(a.caretShown, a.caret, b.caretShown, b.caret, true);
    return c.boxes;
}

std::vector<Box> GroupBoxes(std::vector<Box> boxes, long long slack) {
    // Widened before multiplying, so large boxes do not overflow int.
    const auto area = [](const Box& b) { return static_cast<long long>(b.width) * b.height; };
    const auto joint = [](const Box& a, const Box& b) {
        const int left = std::min(a.left, b.left);
        const int top = std::min(a.top, b.top);
        return Box{left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
    };
    std::erase_if(boxes, [](const Box& b) { return b.empty(); });
    // Each join restarts the search, because the grown box may now be close to one already passed
    // over. A join removes one box, so the loop ends.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < boxes.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < boxes.size() && !joined; ++j) {
                const Box both = joint(boxes[i], boxes[j]);
                // Two 10 x 10 boxes 2 pixels apart have joint bounds of 22 x 10 = 220 against 200
                // covered, so they join from a slack of 20. An overlap is counted twice in the
                // sum, which favours joining.
                if (area(both) > area(boxes[i]) + area(boxes[j]) + slack) continue;
                boxes[i] = both;
                // j is greater than i, so erasing it does not shift the joined box.
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
        }
    }
    return boxes;
}

}  // namespace pixmerle
