/*
 * Works out which pixels a mark covers and which change while it is dragged, in picture
 * coordinates and before any clip. A drag may run in any direction, so DraggedBox() orders its
 * corners first, and the outline and redaction computations build on that rectangle. MarkChange()
 * compares two states of a mark and returns narrow boxes where part of it provably stays, or the
 * bounds of both states otherwise. Small helpers choose a tool by key, scale sizes to a DPI and
 * pick a readable label colour.
 */
#include "capture/marks.h"

#include <algorithm>
#include <cstdlib>

namespace pixmerle {

namespace {

// Adding 48, half of 96, rounds to the nearest pixel: 3 at 144 DPI is 480 / 96 = 5. The floor of 1
// keeps a thin line from vanishing.
int scaledMark(int designPixels, int dpi) { return std::max(1, (designPixels * dpi + 48) / 96); }

Box grownBy(const Box& b, int by) { return {b.left - by, b.top - by, b.width + 2 * by, b.height + 2 * by}; }

void addBox(std::vector<Box>& boxes, const Box& b) {
    if (!b.empty()) boxes.push_back(b);
}

// The blocks that stay when a redaction grows or shrinks from the same corner: those whole in both.
Box steadyBlocks(const Mark& a, const Mark& b) {
    const Box ra = DraggedBox(a);
    const Box rb = DraggedBox(b);
    // The blocks are counted from the top-left corner, so a drag that moves that corner leaves
    // none in place. A size of 0 must stop here, before the divisions below.
    if (ra.left != rb.left || ra.top != rb.top || a.size != b.size || a.size <= 0) return {};
    // Only whole blocks count: widths of 50 and 40 with blocks of 12 keep 40 / 12 * 12 = 36
    // pixels.
    const int w = std::min(ra.width, rb.width) / a.size * a.size;
    const int h = std::min(ra.height, rb.height) / a.size * a.size;
    return {ra.left, ra.top, w, h};
}

// A side of a box outline that keeps its start and thickness changes only where it grew or shrank.
void stripChange(std::vector<Box>& boxes, const Box& a, const Box& b, bool horizontal) {
    if (a == b) return;
    if (horizontal && a.left == b.left && a.top == b.top && a.height == b.height) {
        // The strip between the two ends: a side going from 30 to 45 wide gives a box 15 wide that
        // starts at the old end.
        addBox(boxes, {std::min(a.right(), b.right()), a.top, std::abs(a.width - b.width), a.height});
    } else if (!horizontal && a.left == b.left && a.top == b.top && a.width == b.width) {
        addBox(boxes, {a.left, std::min(a.bottom(), b.bottom()), a.width, std::abs(a.height - b.height)});
    } else {
        // A side that moved or changed thickness is wiped at its old place and drawn at its new
        // one, so both boxes are needed.
        addBox(boxes, a);
        addBox(boxes, b);
    }
}

}  // namespace

std::optional<MarkTool> ToolForKey(int virtualKey) {
    for (const ToolKey& k : ToolKeys)
        if (k.key == virtualKey) return k.tool;
    return std::nullopt;
}

MarkMetrics MarkMetrics::ForDpi(int dpi) {
    const MarkMetrics design;
    MarkMetrics m;
    m.stroke = scaledMark(design.stroke, dpi);
    m.badgeRadius = scaledMark(design.badgeRadius, dpi);
    m.block = std::max(design.block, scaledMark(design.block, dpi));
    return m;  // the points are turned into pixels at the DPI when the text is drawn
}

Box DraggedBox(const Mark& m) {
    const int left = std::min(m.x0, m.x1);
    const int top = std::min(m.y0, m.y1);
    // Both end pixels belong to the box: x from 10 to 14 is 5 wide, and a click without a drag is
    // 1 by 1.
    return {left, top, std::abs(m.x1 - m.x0) + 1, std::abs(m.y1 - m.y0) + 1};
}

Box MarkBounds(const Mark& m) {
    switch (m.tool) {
        case MarkTool::Box:
        case MarkTool::Redaction: return DraggedBox(m);
        case MarkTool::Arrow: {
            // The head's corners lie within its length of the tip; the line within its half width.
            const int reach = std::max(ArrowHeadLength(m.stroke), ArrowHeadHalfWidth(m.stroke)) + 1;
            // One pixel grown on all sides. With a stroke of 3 the tail grows by 2 and the tip by
            // 17, as the head is 16 long.
            const Box tail = grownBy({m.x0, m.y0, 1, 1}, m.stroke / 2 + 1);
            return Bounds(tail, grownBy({m.x1, m.y1, 1, 1}, reach));
        }
        case MarkTool::Badge: return grownBy({m.x0, m.y0, 1, 1}, m.size + 1);
        case MarkTool::Text: return {m.x0, m.y0, std::max(1, m.label.width), std::max(1, m.label.height)};
        case MarkTool::None: break;
    }
    return {};
}

std::array<Box, 4> OutlineStrips(const Mark& m) {
    const Box r = DraggedBox(m);
    // The line is no thicker than the box itself, so the strips stay inside it: a box 10 by 2 with
    // a stroke of 3 gets strips 2 thick.
    const int s = std::min({m.stroke, r.width, r.height});
    return {{
        {r.left, r.top, r.width, s},
        {r.left, r.bottom() - s, r.width, s},
        {r.left, r.top, s, r.height},
        {r.right() - s, r.top, s, r.height},
    }};
}

std::vector<Box> MarkChange(const std::optional<Mark>& before, const std::optional<Mark>& after) {
    std::vector<Box> boxes;
    if (before && after && *before == *after) return boxes;
    const bool both = before && after && before->tool == after->tool;
    // The colour must match, because a new colour also changes the parts of the outline that stay
    // in place.
    if (both && before->tool == MarkTool::Box && before->color == after->color) {
        const std::array<Box, 4> a = OutlineStrips(*before);
        const std::array<Box, 4> b = OutlineStrips(*after);
        for (std::size_t i = 0; i < a.size(); ++i) stripChange(boxes, a[i], b[i], i < 2);
        return boxes;
    }
    if (both && before->tool == MarkTool::Redaction) {
        const Box steady = steadyBlocks(*before, *after);
        if (!steady.empty()) {
            const Box all = Bounds(DraggedBox(*before), DraggedBox(*after));
            // What surrounds the steady blocks is an L, given as a right column and a bottom band.
            // From 40 by 30 to 50 by 40 with blocks of 12, the steady part is 36 by 24, the column
            // 14 by 40 and the band 36 by 16.
            addBox(boxes, {steady.right(), all.top, all.right() - steady.right(), all.height});
            addBox(boxes, {all.left, steady.bottom(), steady.right() - all.left, all.bottom() - steady.bottom()});
            return boxes;
        }
    }
    // A mark that appears, disappears or changes otherwise: the old pixels must be restored and
    // the new ones drawn.
    if (before) addBox(boxes, MarkBounds(*before));
    if (after) addBox(boxes, MarkBounds(*after));
    return boxes;
}

Mark Shifted(Mark m, int dx, int dy) {
    m.x0 += dx;
    m.x1 += dx;
    m.y0 += dy;
    m.y1 += dy;
    return m;
}

Rgb LabelColor(Rgb fill) {
    // The weights add up to 1000, so luma stays within 0 to 255. The palette's yellow (255, 200,
    // 0) gives 193 and a black label, its red (220, 30, 30) gives 86 and a white one.
    const int luma = (299 * fill.red + 587 * fill.green + 114 * fill.blue) / 1000;
    return luma > 160 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
}

}  // namespace pixmerle
