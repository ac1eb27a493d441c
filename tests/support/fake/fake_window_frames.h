#pragma once
// Window rectangles a test sets: the foreground window and what the system says about it.
#include <optional>

#include "platform/window_frames.h"

namespace pixmerle::fake {

class FakeWindowFrames : public WindowFrames {
public:
    WindowId foreground() override { return window; }
    std::optional<ScreenRect> visibleFrame(WindowId) override { return visible; }
    std::optional<ScreenRect> outerRect(WindowId) override { return outer; }

    WindowId window = 0x1234;           // 0: no foreground window
    std::optional<ScreenRect> visible;  // none: the DWM does not answer
    std::optional<ScreenRect> outer;    // none: the window is gone
};

}  // namespace pixmerle::fake
