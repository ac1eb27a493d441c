#pragma once
// The rectangles the system gives for a top-level window, and the one a window capture takes.
#include <optional>

#include "platform/screen.h"
#include "platform/types.h"

namespace pixmerle {

class WindowFrames {
public:
    virtual ~WindowFrames() = default;
    // The foreground window; 0 when there is none.
    [[nodiscard]] virtual WindowId foreground() = 0;
    // The frame the user sees (DWM's extended frame bounds): without the invisible resize
    // borders, and for a maximised window only its part on its monitor. None where the
    // system cannot tell (no desktop composition, an older system).
    [[nodiscard]] virtual std::optional<ScreenRect> visibleFrame(WindowId window) = 0;
    // The outer rectangle (GetWindowRect); none when the window is gone.
    [[nodiscard]] virtual std::optional<ScreenRect> outerRect(WindowId window) = 0;
};

// What Alt + Print Screen takes of the foreground window: its visible frame where the system
// gives one, else its outer rectangle; none without a foreground window or with an empty
// rectangle.
[[nodiscard]] std::optional<ScreenRect> ForegroundCaptureRect(WindowFrames& frames);

}  // namespace pixmerle
