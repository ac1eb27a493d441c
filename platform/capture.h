#pragma once
// The `current screenshot`: the one picture the grabs fill in place and the writers read.
#include "core/picture.h"

namespace pixmerle {

class CurrentScreenshot {
public:
    virtual ~CurrentScreenshot() = default;
    // The whole primary display, sized anew at every call. False when no picture could be
    // made (the buffer is empty then).
    virtual bool grabScreen() = 0;
    // The foreground window's outer rectangle, not clipped to the screen. False when there is
    // no foreground window; the buffer is left as it was.
    virtual bool grabForegroundWindow() = 0;
    // Replaces the content with a copy of `picture` (the area hand-off).
    virtual void assign(const PictureView& picture) = 0;
    // Valid until the next grab, assign or release; empty when there is no picture.
    [[nodiscard]] virtual PictureView view() const = 0;
    // Frees the pixels.
    virtual void release() = 0;
};

}  // namespace pixmerle
