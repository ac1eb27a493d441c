#pragma once
// A rectangle in window pixels (equal to the frozen picture's), right and bottom exclusive.
#include <algorithm>

namespace pixmerle {

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] int right() const { return left + width; }
    [[nodiscard]] int bottom() const { return top + height; }
    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] bool contains(int x, int y) const { return left <= x && x < right() && top <= y && y < bottom(); }
    [[nodiscard]] bool intersects(const Box& o) const {
        return left < o.right() && o.left < right() && top < o.bottom() && o.top < bottom();
    }
    bool operator==(const Box&) const = default;
};

// The pixels both cover; empty when none.
[[nodiscard]] inline Box Intersection(const Box& a, const Box& b) {
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.right(), b.right());
    const int bottom = std::min(a.bottom(), b.bottom());
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

// The smallest box around both; an empty one counts for nothing.
[[nodiscard]] inline Box Bounds(const Box& a, const Box& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

}  // namespace pixmerle
