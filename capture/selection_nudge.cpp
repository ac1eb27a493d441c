/*
 * Turns an arrow key into a signed step and applies it to a copy of the frame, shifting it whole
 * or changing its size within limits taken from the window.
 */
#include "capture/selection_nudge.h"

#include <algorithm>

namespace pixmerle {

namespace {
constexpr int ShiftStep = 10;  // 96-DPI pixels
constexpr int MinimumSide = 2;
}  // namespace

std::optional<Nudge> NudgeForKey(int virtualKey, bool shift, bool ctrl, int dpi) {
    // Adding 48 before dividing by 96 rounds to the nearest pixel: at 120 DPI, 1248 / 96 gives 13.
    const int step = shift ? std::max(1, (ShiftStep * dpi + 48) / 96) : 1;
    Nudge n;
    switch (virtualKey) {
        case vk::Left: n.dx = -step; break;
        case vk::Right: n.dx = step; break;
        case vk::Up: n.dy = -step; break;
        case vk::Down: n.dy = step; break;
        default: return std::nullopt;
    }
    n.resize = ctrl;
    return n;
}

Frame ApplyNudge(const Frame& frame, const Nudge& n, int windowWidth, int windowHeight) {
    Frame f = frame;
    if (n.resize) {
        // The left and top sides stay; the right and bottom ones stop at the window's edge.
        f.width = std::clamp(f.width + n.dx, MinimumSide, std::max(MinimumSide, windowWidth - f.left));
        f.height = std::clamp(f.height + n.dy, MinimumSide, std::max(MinimumSide, windowHeight - f.top));
        return f;
    }
    // The inner max keeps the clamp's upper bound from going negative when the frame is wider than
    // the window; left is then 0.
    f.left = std::clamp(f.left + n.dx, 0, std::max(0, windowWidth - f.width));
    f.top = std::clamp(f.top + n.dy, 0, std::max(0, windowHeight - f.height));
    return f;
}

}  // namespace pixmerle
