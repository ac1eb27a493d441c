/*
 * Computes where a pinned picture lies on the screen, at what scale, and which part of it the
 * window draws, all without stored state. A pin starts with FitScale() and PinPlacement(); the
 * wheel then takes a scale from NextZoom() and a rectangle from ZoomAbout(). The result is pulled
 * back by KeptReachable() and cut by PinWindowRect(), and PinDrawPartOf() maps what is left to
 * picture pixels. Right and bottom edges are exclusive, so a size is a plain difference.
 */
#include "capture/pin_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace pixmerle {

namespace {

// The wheel's steps: common fractions below real size, whole steps above it.
constexpr std::array<double, 17> ZoomSteps = {0.1,  0.15, 0.2, 0.25, 0.33, 0.5, 0.67, 0.75, 1.0,
                                              1.25, 1.5,  2.0, 3.0,  4.0,  5.0, 6.0,  8.0};
// Two scales this close are one step: a fitted scale computed from sizes never lands exactly.
constexpr double SameZoom = 1e-6;

int rectWidth(const ScreenRect& r) { return r.right - r.left; }
int rectHeight(const ScreenRect& r) { return r.bottom - r.top; }

// Where a span of `size` starting at `start` goes so that `margin` of it stays within [low, high).
int reachableStart(int start, int size, int low, int high) {
    // The margin shrinks to the span or the work area when either is smaller. With a margin of 40,
    // a span of 300 in [0, 1000) may start anywhere from -260 to 960.
    const int margin = std::min({PinReachableMargin, size, high - low});
    return std::clamp(start, low + margin - size, std::max(low + margin - size, high - margin));
}

// The start of the part of a span [0, shownSize) scaled from [0, pictureSize) that covers
// [from, to) of it: the first and past-the-last picture pixel and where they land.
struct SpanPart {
    int source = 0;
    int sourceSize = 0;
    int at = 0;
    int size = 0;
};
SpanPart spanPart(int from, int to, int shownSize, int pictureSize) {
    // Products of two lengths can pass the range of int, so the arithmetic is done in 64 bits.
    const auto shown = static_cast<std::int64_t>(shownSize);
    const auto picture = static_cast<std::int64_t>(pictureSize);
    // The first pixel rounds down and the last one up, so picture pixels cut by the window's edge
    // are drawn whole. For 100 pixels shown at 300 and a window over [10, 50), pixels 3 to 17 are
    // taken and land on [9, 51).
    const std::int64_t first = std::clamp<std::int64_t>(from * picture / shown, 0, picture);
    const std::int64_t last = std::clamp<std::int64_t>((to * picture + shown - 1) / shown, first, picture);
    const std::int64_t at = first * shown / picture;
    const std::int64_t end = last * shown / picture;
    return {static_cast<int>(first), static_cast<int>(last - first), static_cast<int>(at), static_cast<int>(end - at)};
}

}  // namespace

double FitScale(PixelSize picture, PixelSize area) {
    // A side without size would divide by zero or give a useless scale, so real size is the
    // answer.
    if (picture.width <= 0 || picture.height <= 0 || area.width <= 0 || area.height <= 0) return 1.0;
    const double across = static_cast<double>(area.width) / picture.width;
    const double down = static_cast<double>(area.height) / picture.height;
    // The tighter side decides, and 1.0 keeps small pictures from being enlarged: 3000 by 1000 in
    // 1500 by 900 gives 0.5.
    return std::min({1.0, across, down});
}

PixelSize ScaledSize(PixelSize picture, double scale) {
    // Rounds to the nearest pixel but keeps at least one: 3 pixels at 0.1 would otherwise become
    // 0.
    const auto scaled = [scale](int size) { return std::max(1, static_cast<int>(std::floor(size * scale + 0.5))); };
    return {scaled(picture.width), scaled(picture.height)};
}

PixelSize FitInside(PixelSize picture, PixelSize area) {
    const PixelSize size = ScaledSize(picture, FitScale(picture, area));
    // Rounding never makes a fitted side larger than the area it fits.
    if (area.width > 0 && area.height > 0)
        return {std::min(size.width, area.width), std::min(size.height, area.height)};
    return size;
}

ScreenRect PinPlacement(PixelSize picture, ScreenPoint origin, const ScreenRect& workArea) {
    const PixelSize area{rectWidth(workArea), rectHeight(workArea)};
    const PixelSize size = FitInside(picture, area);
    int left = workArea.left + (area.width - size.width) / 2;
    int top = workArea.top + (area.height - size.height) / 2;
    // Only a picture that kept its real size goes back to where it was captured, moved just enough
    // to fit; a reduced one stays centred.
    if (size == picture) {
        // std::clamp needs its bounds in order, and the inner max ensures that even for a work
        // area without size.
        left = std::clamp(origin.x, workArea.left, std::max(workArea.left, workArea.right - size.width));
        top = std::clamp(origin.y, workArea.top, std::max(workArea.top, workArea.bottom - size.height));
    }
    return {left, top, left + size.width, top + size.height};
}

double NextZoom(double scale, int notches) {
    scale = std::clamp(scale, MinPinZoom, MaxPinZoom);
    // Each notch goes to the next step strictly above the scale, so a fitted 0.6 goes up to 0.67.
    // The tolerance makes 0.4999999 count as 0.5, which otherwise would cost a notch with no
    // visible change.
    for (; notches > 0; --notches) {
        const auto* next =
            std::find_if(ZoomSteps.begin(), ZoomSteps.end(), [scale](double step) { return step > scale + SameZoom; });
        scale = next == ZoomSteps.end() ? MaxPinZoom : *next;
    }
    for (; notches < 0; ++notches) {
        // Walking the table backwards finds the largest step below the scale: 0.6 goes down to
        // 0.5.
        const auto next = std::find_if(ZoomSteps.rbegin(), ZoomSteps.rend(),
                                       [scale](double step) { return step < scale - SameZoom; });
        scale = next == ZoomSteps.rend() ? MinPinZoom : *next;
    }
    return scale;
}

ScreenRect ZoomAbout(const ScreenRect& shown, PixelSize picture, double scale, ScreenPoint anchor) {
    const PixelSize size = ScaledSize(picture, scale);
    const auto start = [](int from, int oldSize, int newSize, int at) {
        if (oldSize <= 0) return at;
        // The anchor keeps its share of the picture. With left 100, width 200 and the anchor at
        // 150 the share is 0.25; at a width of 400 the new left is 150 - 100 = 50.
        const double part = static_cast<double>(at - from) / oldSize;
        return at - static_cast<int>(std::floor(part * newSize + 0.5));
    };
    const int left = start(shown.left, rectWidth(shown), size.width, anchor.x);
    const int top = start(shown.top, rectHeight(shown), size.height, anchor.y);
    return {left, top, left + size.width, top + size.height};
}

ScreenRect KeptReachable(const ScreenRect& shown, const ScreenRect& workArea) {
    const int width = rectWidth(shown);
    const int height = rectHeight(shown);
    // Only the position is changed, so the scale implied by the rectangle's size survives.
    const int left = reachableStart(shown.left, width, workArea.left, workArea.right);
    const int top = reachableStart(shown.top, height, workArea.top, workArea.bottom);
    return {left, top, left + width, top + height};
}

ScreenRect PinWindowRect(const ScreenRect& shown, const ScreenRect& workArea) {
    const ScreenRect cut{std::max(shown.left, workArea.left), std::max(shown.top, workArea.top),
                         std::min(shown.right, workArea.right), std::min(shown.bottom, workArea.bottom)};
    // With no overlap the whole rectangle is returned, as the cut would have no size or a negative
    // one.
    if (cut.right <= cut.left || cut.bottom <= cut.top) return shown;
    return cut;
}

PinDrawPart PinDrawPartOf(const ScreenRect& shown, PixelSize picture, const ScreenRect& window) {
    // spanPart() divides by both the shown and the picture's size, so zero must be turned away
    // here.
    if (picture.width <= 0 || picture.height <= 0 || rectWidth(shown) <= 0 || rectHeight(shown) <= 0) return {};
    // spanPart() counts from the picture's own start, so the window's edges are shifted by it
    // first.
    const SpanPart across =
        spanPart(window.left - shown.left, window.right - shown.left, rectWidth(shown), picture.width);
    const SpanPart down =
        spanPart(window.top - shown.top, window.bottom - shown.top, rectHeight(shown), picture.height);
    // The target is shifted back to the window's coordinates. It may start slightly below zero,
    // since a picture pixel cut by the edge is drawn whole: 9 against a window starting at 10
    // gives -1.
    return {across.source,
            down.source,
            across.sourceSize,
            down.sourceSize,
            shown.left + across.at - window.left,
            shown.top + down.at - window.top,
            across.size,
            down.size};
}

}  // namespace pixmerle
