#include "platform/window_frames.h"

namespace pixmerle {

std::optional<ScreenRect> ForegroundCaptureRect(WindowFrames& frames) {
    const WindowId window = frames.foreground();
    if (window == 0) return std::nullopt;
    const auto empty = [](const ScreenRect& r) { return r.right <= r.left || r.bottom <= r.top; };
    // Invisible borders (Windows 10 and 11) would carry strips of whatever lies around the window.
    if (const auto visible = frames.visibleFrame(window); visible && !empty(*visible)) return visible;
    if (const auto outer = frames.outerRect(window); outer && !empty(*outer)) return outer;
    return std::nullopt;
}

}  // namespace pixmerle
