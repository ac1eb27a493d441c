#pragma once
// Where a pinned picture goes and how it is drawn: its fit to the work area, its place, the
// zoom steps, the zoom about the pointer, the window that shows it and the part drawn there.
// All in screen pixels; the pinned picture's whole rectangle at its zoom (`shown`) may reach
// past the work area, its window never does.
#include "platform/screen.h"
#include "platform/types.h"

namespace pixmerle {

// The zoom's bounds and the real size, as scales.
inline constexpr double MinPinZoom = 0.1;
inline constexpr double MaxPinZoom = 8.0;
// What a wheel notch is worth (WHEEL_DELTA).
inline constexpr int WheelNotch = 120;
// How much of a dragged pin stays inside the work area, at most the whole of it.
inline constexpr int PinReachableMargin = 32;

// The largest scale, at most 1, at which the picture fits inside the area.
[[nodiscard]] double FitScale(PixelSize picture, PixelSize area);
// The picture's size at that scale, aspect kept, never below 1 × 1.
[[nodiscard]] PixelSize FitInside(PixelSize picture, PixelSize area);
// The picture's size at a scale, never below 1 × 1.
[[nodiscard]] PixelSize ScaledSize(PixelSize picture, double scale);

// A new pin's rectangle: where its picture was captured when it fits the work area at real
// size, else fitted and centred on the work area; inside the work area either way.
[[nodiscard]] ScreenRect PinPlacement(PixelSize picture, ScreenPoint origin, const ScreenRect& workArea);

// The zoom `notches` wheel steps away from `scale` (positive: larger), on the steps from 10 %
// to 800 % through 100 %; a scale between steps (a fitted pin) goes to the next one each way.
[[nodiscard]] double NextZoom(double scale, int notches);

// The picture's rectangle at `scale`, grown or shrunk about `anchor` so that the picture's pixel
// under it stays under it.
[[nodiscard]] ScreenRect ZoomAbout(const ScreenRect& shown, PixelSize picture, double scale, ScreenPoint anchor);

// The rectangle moved so that at least PinReachableMargin pixels of it (or all of a smaller
// one) stay inside the work area on each axis.
[[nodiscard]] ScreenRect KeptReachable(const ScreenRect& shown, const ScreenRect& workArea);

// The window that shows a pin: its picture's rectangle cut to the work area.
[[nodiscard]] ScreenRect PinWindowRect(const ScreenRect& shown, const ScreenRect& workArea);

// What the window draws: the part of the picture (top-down rows) that covers it, and where that
// part goes in the window's client area (it may start left of or above it by a part of a pixel).
struct PinDrawPart {
    int sourceLeft = 0;
    int sourceTop = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PinDrawPart&) const = default;
};
[[nodiscard]] PinDrawPart PinDrawPartOf(const ScreenRect& shown, PixelSize picture, const ScreenRect& window);

}  // namespace pixmerle
