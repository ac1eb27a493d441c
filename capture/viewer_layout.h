#pragma once
// Where the viewer window goes and where its picture is drawn.
#include "platform/types.h"

namespace pixmerle {

struct Placement {
    int left = 0;
    int top = 0;
    PixelSize client;
    PixelSize outer;
    bool operator==(const Placement&) const = default;
};

struct ScreenOrigin {
    int left = 0;
    int top = 0;
    bool operator==(const ScreenOrigin&) const = default;
};

struct DrawRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const DrawRect&) const = default;
};

// The normal window for a picture: each axis takes the picture as its client size when it
// is smaller than the work area, otherwise the work area as its outer size; centred on the
// work area's size from the screen origin; a whole-screen picture goes to (0, 0).
// `frame` is the outer minus the client size of the sizeable, captioned window.
[[nodiscard]] Placement ViewerPlacement(PixelSize picture, PixelSize workArea, PixelSize screen, PixelSize frame);

// Where a window of this outer size goes: centred on the work area's size from the screen origin.
[[nodiscard]] ScreenOrigin CentredOrigin(PixelSize outer, PixelSize workArea);

// Real size when the picture fits the client area, else scaled down with its aspect kept;
// centred either way.
[[nodiscard]] DrawRect ViewerDrawRect(PixelSize picture, PixelSize client);

}  // namespace pixmerle
