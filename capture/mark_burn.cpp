/*
 * Paints marks into the pixel memory of a picture. BurnMarks() wraps the target in a Canvas, which
 * turns the marks' coordinates into bytes and holds the area that may change, and drawMark() picks
 * a routine for each mark in turn. Arrows and badges are worked out row by row as a run of pixels,
 * labels are blended through a coverage mask, and redactions average blocks of what is already
 * there. Because a redaction reads the canvas, the order of the marks matters. RedactionCover()
 * uses the same block grid as the drawing, so the two must change together.
 */
#include "capture/mark_burn.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace pixmerle {

namespace {

constexpr double Unbounded = std::numeric_limits<double>::infinity();

// The pixels the marks change, read and written in the marks' coordinates.
class Canvas {
public:
    // Cutting the clip to the target here is what keeps span(), fill() and blend() inside the
    // pixel memory; get() and set() make no check of their own.
    Canvas(const PictureTarget& t, const Box& clip)
        : t_(t), stride_(PictureView::strideFor(t.width, t.bitsPerPixel)), clip_(Intersection(t.box(), clip)) {}

    [[nodiscard]] const Box& clip() const { return clip_; }

    [[nodiscard]] Rgb get(int x, int y) const {
        const std::uint8_t* row = rowAt(y);
        const int lx = x - t_.left;
        switch (t_.bitsPerPixel) {
            case 32: return {row[4 * lx + 2], row[4 * lx + 1], row[4 * lx]};
            case 24: return {row[3 * lx + 2], row[3 * lx + 1], row[3 * lx]};
            default: break;
        }
        const PictureView view{t_.width, t_.height, t_.bitsPerPixel, t_.palette, t_.bits, t_.masks565};
        return PixelColor(view, lx, y - t_.top);
    }

    void set(int x, int y, Rgb c) {
        std::uint8_t* row = rowAt(y);
        const int lx = x - t_.left;
        switch (t_.bitsPerPixel) {
            case 32:
                row[4 * lx] = c.blue;
                row[4 * lx + 1] = c.green;
                row[4 * lx + 2] = c.red;
                return;
            case 24:
                row[3 * lx] = c.blue;
                row[3 * lx + 1] = c.green;
                row[3 * lx + 2] = c.red;
                return;
            case 16: {
                // Pure red becomes 0xF800 with 565 masks and 0x7C00 without; the low byte is
                // stored first.
                const unsigned v = t_.masks565 ? ((c.red >> 3u) << 11u) | ((c.green >> 2u) << 5u) | (c.blue >> 3u)
                                               : ((c.red >> 3u) << 10u) | ((c.green >> 3u) << 5u) | (c.blue >> 3u);
                row[2 * lx] = static_cast<std::uint8_t>(v & 0xFFu);
                row[2 * lx + 1] = static_cast<std::uint8_t>(v >> 8u);
                return;
            }
            default: setIndexed(row, lx, nearest(c)); return;
        }
    }

    // Pixels x0..x1 of row y, both included, inside the clip.
    void span(int y, int x0, int x1, Rgb c) {
        if (y < clip_.top || y >= clip_.bottom()) return;
        for (int x = std::max(x0, clip_.left); x <= std::min(x1, clip_.right() - 1); ++x) set(x, y, c);
    }

    void fill(const Box& b, Rgb c) {
        const Box r = Intersection(b, clip_);
        for (int y = r.top; y < r.bottom(); ++y) span(y, r.left, r.right() - 1, c);
    }

    // `c` over the pixel by `alpha` of 255.
    void blend(int x, int y, Rgb c, unsigned alpha) {
        if (alpha == 0 || !clip_.contains(x, y)) return;
        const Rgb under = get(x, y);
        const auto mix = [alpha](unsigned over, unsigned below) {
            // Adding 127, half of 255 rounded down, rounds to nearest: 200 over 100 with alpha 128
            // is (38300 + 127) / 255, giving 150.
            return static_cast<std::uint8_t>((over * alpha + below * (255 - alpha) + 127) / 255);
        };
        set(x, y, {mix(c.red, under.red), mix(c.green, under.green), mix(c.blue, under.blue)});
    }

private:
    // Rows are stored bottom-up: in a target 10 high, the top row is row 9 in memory.
    [[nodiscard]] std::uint8_t* rowAt(int y) const {
        return t_.bits + static_cast<std::size_t>(t_.height - 1 - (y - t_.top)) * stride_;
    }
    [[nodiscard]] unsigned nearest(Rgb c) const {
        // Ties go to the lower index, and an empty palette gives 0. The whole palette is searched
        // again for each indexed pixel set.
        unsigned best = 0;
        long bestDistance = std::numeric_limits<long>::max();
        for (std::size_t i = 0; i < t_.palette.size(); ++i) {
            const PaletteEntry& p = t_.palette[i];
            const long dr = long{p.red} - c.red;
            const long dg = long{p.green} - c.green;
            const long db = long{p.blue} - c.blue;
            if (const long d = dr * dr + dg * dg + db * db; d < bestDistance) {
                bestDistance = d;
                best = static_cast<unsigned>(i);
            }
        }
        return best;
    }
    void setIndexed(std::uint8_t* row, int x, unsigned index) const {
        const int bits = t_.bitsPerPixel;
        const int bit = x * bits;
        // The leftmost pixel sits in the highest bits: at 4 bits, x 4 has shift 4 in byte 2 and x
        // 5 has shift 0 in the same byte. The mask keeps the byte's other pixels.
        const int shift = 8 - bits - bit % 8;
        const auto mask = static_cast<std::uint8_t>(((1u << bits) - 1) << shift);
        row[bit / 8] = static_cast<std::uint8_t>((row[bit / 8] & ~mask) | ((index << shift) & mask));
    }

    const PictureTarget& t_;
    std::size_t stride_;
    Box clip_;
};

struct Interval {
    double lo = 1;
    double hi = 0;
    [[nodiscard]] bool empty() const { return lo > hi; }
};

Interval hull(Interval a, Interval b) {
    // An empty side must be left out, or its ends, 1 and 0 by default, would pull the result
    // towards them.
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}

Interval meet(Interval a, Interval b) { return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)}; }

// The x with lo <= a x + b <= hi.
Interval linearBand(double a, double b, double lo, double hi) {
    // With a near zero the expression is b all along the row, so either the whole row fits or none
    // of it, and the division is avoided.
    if (std::abs(a) < 1e-12) return b >= lo && b <= hi ? Interval{-Unbounded, Unbounded} : Interval{};
    double x0 = (lo - b) / a;
    double x1 = (hi - b) / a;
    if (x0 > x1) std::swap(x0, x1);
    return {x0, x1};
}

struct Point {
    double x = 0;
    double y = 0;
};

// Where row y's pixel centres lie within r of the segment a-b (a convex shape: one interval).
Interval capsuleRow(Point a, Point b, double r, double cy) {
    // The capsule is two end discs and the strip between them; this joins the row's part of each.
    // For the strip, across limits the distance from the line to r, and along keeps the foot of
    // the perpendicular between a and b. A zero length leaves just the disc, as there is no
    // direction to work out.
    Interval out;
    for (const Point& end : {a, b}) {
        const double dy = cy - end.y;
        if (std::abs(dy) <= r) {
            const double h = std::sqrt(r * r - dy * dy);
            out = hull(out, {end.x - h, end.x + h});
        }
    }
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length > 0) {
        const double ux = (b.x - a.x) / length;
        const double uy = (b.y - a.y) / length;
        const Interval across = linearBand(-uy, uy * a.x + ux * (cy - a.y), -r, r);
        const Interval along = linearBand(ux, -ux * a.x + uy * (cy - a.y), 0, length);
        out = hull(out, meet(across, along));
    }
    return out;
}

// Where row y's pixel centres lie inside the triangle.
Interval triangleRow(const std::array<Point, 3>& t, double cy) {
    const double area = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x);
    // The sign of the area makes the inside test the same for both corner orders. Each edge then
    // cuts the row once, and a row that misses the triangle ends with lo above hi, which counts as
    // empty.
    const double s = area >= 0 ? 1 : -1;
    Interval out{-Unbounded, Unbounded};
    for (std::size_t i = 0; i < 3; ++i) {
        const Point& p = t[i];
        const Point& q = t[(i + 1) % 3];
        // s * ((q - p) x (X - p)) >= 0, linear in X's x.
        const double a = -s * (q.y - p.y);
        const double b = s * ((q.x - p.x) * (cy - p.y) + (q.y - p.y) * p.x);
        out = meet(out, linearBand(a, b, 0, Unbounded));
    }
    return out;
}

// The pixels whose centres lie in the interval.
void fillRow(Canvas& canvas, int y, Interval in, Rgb c) {
    if (in.empty()) return;
    // The centre of pixel x is x + 0.5, so 2.5 to 5.2 fills pixels 2 to 4. Ends can be infinite,
    // which no int can hold, so lo is raised to just left of the clip and hi lowered to its right
    // edge before the conversion; span() does the exact cut.
    const double lo = std::max(in.lo - 0.5, static_cast<double>(canvas.clip().left) - 1);
    const double hi = std::min(in.hi - 0.5, static_cast<double>(canvas.clip().right()));
    canvas.span(y, static_cast<int>(std::ceil(lo)), static_cast<int>(std::floor(hi)), c);
}

void drawArrow(Canvas& canvas, const Mark& m) {
    const Point tail{m.x0 + 0.5, m.y0 + 0.5};
    const Point tip{m.x1 + 0.5, m.y1 + 0.5};
    const double length = std::hypot(tip.x - tail.x, tip.y - tail.y);
    // Equal ends give no direction to divide out, so nothing is drawn.
    if (length <= 0) return;
    const double ux = (tip.x - tail.x) / length;
    const double uy = (tip.y - tail.y) / length;
    const double head = ArrowHeadLength(m.stroke);
    const double half = ArrowHeadHalfWidth(m.stroke);
    const Point base{tip.x - ux * head, tip.y - uy * head};
    const std::array<Point, 3> triangle{
        {tip, {base.x - uy * half, base.y + ux * half}, {base.x + uy * half, base.y - ux * half}}};
    // The line ends inside the head, so that its round end never shows beside it.
    const bool shaft = length > head;
    const Point shaftEnd{base.x + ux, base.y + uy};
    const Box rows = Intersection(MarkBounds(m), canvas.clip());
    for (int y = rows.top; y < rows.bottom(); ++y) {
        const double cy = y + 0.5;
        Interval in = triangleRow(triangle, cy);
        if (shaft) in = hull(in, capsuleRow(tail, shaftEnd, m.stroke / 2.0, cy));
        fillRow(canvas, y, in, m.color);
    }
}

void drawLabel(Canvas& canvas, const TextMask& label, int left, int top, Rgb c) {
    // A mask with fewer coverage values than width times height would be read past its end below.
    if (label.empty() || label.coverage.size() < static_cast<std::size_t>(label.width) * label.height) return;
    const Box area = Intersection({left, top, label.width, label.height}, canvas.clip());
    for (int y = area.top; y < area.bottom(); ++y)
        for (int x = area.left; x < area.right(); ++x)
            canvas.blend(x, y, c, label.coverage[static_cast<std::size_t>(y - top) * label.width + (x - left)]);
}

void drawBadge(Canvas& canvas, const Mark& m) {
    // Size 10 gives r 10.5: the middle row is 21 pixels wide, and the rows at dy 10 are 7 wide,
    // since the root of 10.25 is about 3.2.
    const double r = m.size + 0.5;
    const Box rows = Intersection(MarkBounds(m), canvas.clip());
    for (int y = rows.top; y < rows.bottom(); ++y) {
        const double dy = y - m.y0;
        if (std::abs(dy) > r) continue;
        const auto half = static_cast<int>(std::floor(std::sqrt(r * r - dy * dy)));
        canvas.span(y, m.x0 - half, m.x0 + half, m.color);
    }
    // Drawn after the disc because its partly covered pixels are mixed with the colour beneath.
    drawLabel(canvas, m.label, m.x0 - m.label.width / 2, m.y0 - m.label.height / 2, LabelColor(m.color));
}

// Steps of `size` from `origin` to the first block that reaches `from`.
int firstBlock(int origin, int from, int size) {
    // Dividing before multiplying drops the remainder: origin 10, from 27 and size 8 give 26, the
    // start of the block holding 27.
    return from <= origin ? origin : origin + (from - origin) / size * size;
}

void drawRedaction(Canvas& canvas, const Mark& m) {
    // A size of 0 would divide by zero in firstBlock() and never advance the loops.
    const int size = std::max(1, m.size);
    const Box rect = DraggedBox(m);
    const Box area = Intersection(rect, canvas.clip());
    if (area.empty()) return;
    // The grid starts at the rectangle's corner, not at the clip's, so a partial repaint uses the
    // same block positions as a full one.
    for (int by = firstBlock(rect.top, area.top, size); by < area.bottom(); by += size) {
        for (int bx = firstBlock(rect.left, area.left, size); bx < area.right(); bx += size) {
            const Box block = Intersection({bx, by, size, size}, area);
            unsigned long long red = 0;
            unsigned long long green = 0;
            unsigned long long blue = 0;
            for (int y = block.top; y < block.bottom(); ++y) {
                for (int x = block.left; x < block.right(); ++x) {
                    const Rgb p = canvas.get(x, y);
                    red += p.red;
                    green += p.green;
                    blue += p.blue;
                }
            }
            const auto n = static_cast<unsigned long long>(block.width) * static_cast<unsigned long long>(block.height);
            // Half of n added first rounds to nearest: a sum of 10 over 4 pixels gives 3. n cannot
            // be 0, as the first block reaches into the area and the loops stop at its end.
            const auto mean = [n](unsigned long long sum) { return static_cast<std::uint8_t>((sum + n / 2) / n); };
            canvas.fill(block, {mean(red), mean(green), mean(blue)});
        }
    }
}

void drawMark(Canvas& canvas, const Mark& m) {
    switch (m.tool) {
        case MarkTool::Box:
            for (const Box& strip : OutlineStrips(m)) canvas.fill(strip, m.color);
            break;
        case MarkTool::Arrow: drawArrow(canvas, m); break;
        case MarkTool::Badge: drawBadge(canvas, m); break;
        case MarkTool::Text: drawLabel(canvas, m.label, m.x0, m.y0, m.color); break;
        case MarkTool::Redaction: drawRedaction(canvas, m); break;
        case MarkTool::None: break;
    }
}

}  // namespace

// The target only points into the picture, which has to outlive it and keep its memory in place.
PictureTarget PictureTarget::Of(PictureBuffer& picture, int left, int top) {
    const PictureView view = picture.view();
    return {view.width, view.height, view.bitsPerPixel, view.masks565, picture.palette(), picture.bits().data(),
            left,       top};
}

void BurnMarks(const PictureTarget& target, std::span<const Mark> marks, const Box& clip) {
    if (target.bits == nullptr || target.width <= 0 || target.height <= 0) return;
    Canvas canvas(target, clip);
    if (canvas.clip().empty()) return;
    for (const Mark& m : marks) drawMark(canvas, m);
}

Box RedactionCover(const Mark& m, const Box& area, const Box& clip) {
    if (m.tool != MarkTool::Redaction) return area;
    const int size = std::max(1, m.size);
    const Box rect = Intersection(DraggedBox(m), clip);
    const Box touched = Intersection(area, rect);
    if (touched.empty()) return area;
    const Box origin = DraggedBox(m);
    const int left = firstBlock(origin.left, touched.left, size);
    const int top = firstBlock(origin.top, touched.top, size);
    // right() is excluded, hence the - 1: with the grid at 10 and size 8, touched pixels 27 to 33
    // give left 26 and right 34. Without it, a right() of 34 would count as the next block and
    // give 42.
    const int right = firstBlock(origin.left, touched.right() - 1, size) + size;
    const int bottom = firstBlock(origin.top, touched.bottom() - 1, size) + size;
    return Bounds(area, Intersection({left, top, right - left, bottom - top}, rect));
}

PictureBuffer BurnedCopy(const PictureView& picture, std::span<const Mark> marks) {
    try {
        PictureBuffer copy = PictureBuffer::copyOf(picture);
        if (copy.empty()) return copy;
        BurnMarks(PictureTarget::Of(copy), marks, {0, 0, picture.width, picture.height});
        return copy;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace pixmerle
