/*
 * Turns pointer positions and button presses into the selection rectangle, kept inside the window.
 * With no drag running, move() classifies the pointer and stores the result in the over flags and
 * zone_; press() relies on those stored values, so a move over the frame has to come before the
 * press that grabs it. press() then fixes an anchor or a grab offset and sets mode_, which routes
 * later moves into drag() until release() clears it.
 */
#include "capture/frame_geometry.h"

#include <algorithm>

#include "capture/selection_nudge.h"

namespace pixmerle {

namespace {

constexpr int BandWidth = 3;

bool isLeftSide(HitZone z) { return z == HitZone::LeftEdge || z == HitZone::TopLeft || z == HitZone::BottomLeft; }
bool isRightSide(HitZone z) { return z == HitZone::RightEdge || z == HitZone::TopRight || z == HitZone::BottomRight; }
bool isTopSide(HitZone z) { return z == HitZone::TopEdge || z == HitZone::TopLeft || z == HitZone::TopRight; }
bool isBottomSide(HitZone z) {
    return z == HitZone::BottomEdge || z == HitZone::BottomLeft || z == HitZone::BottomRight;
}

HitZone mirrorHorizontally(HitZone z) {
    switch (z) {
        case HitZone::LeftEdge: return HitZone::RightEdge;
        case HitZone::RightEdge: return HitZone::LeftEdge;
        case HitZone::TopLeft: return HitZone::TopRight;
        case HitZone::TopRight: return HitZone::TopLeft;
        case HitZone::BottomLeft: return HitZone::BottomRight;
        case HitZone::BottomRight: return HitZone::BottomLeft;
        default: return z;
    }
}

HitZone mirrorVertically(HitZone z) {
    switch (z) {
        case HitZone::TopEdge: return HitZone::BottomEdge;
        case HitZone::BottomEdge: return HitZone::TopEdge;
        case HitZone::TopLeft: return HitZone::BottomLeft;
        case HitZone::BottomLeft: return HitZone::TopLeft;
        case HitZone::TopRight: return HitZone::BottomRight;
        case HitZone::BottomRight: return HitZone::TopRight;
        default: return z;
    }
}

// One axis spanning from the anchor to the pointer, the larger coordinate excluded.
void span(int anchor, int pointer, int& start, int& length) {
    // The excluded end lets one formula serve both directions: anchor 10 and pointer 4 give start
    // 4 and length 6, pixels 4 to 9, while equal values give length 0.
    start = std::min(anchor, pointer);
    length = pointer >= anchor ? pointer - anchor : anchor - pointer;
}

}  // namespace

// Expects a pointer inside the frame, as move() checks first: for one outside, a distance goes
// negative and still counts as in the band. With left 10 and width 20 the left band is 10 to 12
// and the right band 27 to 29.
Hover ClassifyHover(const Frame& f, int x, int y) {
    const bool left = x - f.left < BandWidth;
    const bool right = f.left + f.width - 1 - x < BandWidth;
    const bool top = y - f.top < BandWidth;
    const bool bottom = f.top + f.height - 1 - y < BandWidth;
    if (!left && !right && !top && !bottom) return {HitZone::None, FrameCursor::SizeAll};
    if (bottom && right) return {HitZone::BottomRight, FrameCursor::SizeNWSE};
    if (bottom && left) return {HitZone::BottomLeft, FrameCursor::SizeNESW};
    if (top && right) return {HitZone::TopRight, FrameCursor::SizeNESW};
    if (top && left) return {HitZone::TopLeft, FrameCursor::SizeNWSE};
    if (bottom) return {HitZone::BottomEdge, FrameCursor::SizeNS};
    if (top) return {HitZone::TopEdge, FrameCursor::SizeNS};
    if (right) return {HitZone::RightEdge, FrameCursor::SizeWE};
    return {HitZone::LeftEdge, FrameCursor::SizeWE};
}

bool FrameGeometry::move(int x, int y) {
    if (mode_ != DragMode::None) {
        drag(x, y);
        return true;
    }
    // Only a shown frame is classified: a hidden one takes no press (see press()).
    if (!frame_.visible || !frame_.contains(x, y)) return false;
    const Hover hover = ClassifyHover(frame_, x, y);
    overInterior_ = hover.zone == HitZone::None;
    overBorder_ = !overInterior_;
    if (overBorder_) zone_ = hover.zone;
    cursor_ = hover.cursor;
    return true;
}

void FrameGeometry::press(int x, int y) {
    // A press inside a frame that the last release hid starts a new frame rather than
    // moving an invisible one.
    if (frame_.visible && frame_.contains(x, y)) {
        if (overInterior_) {
            // The offset from the frame's corner keeps the grabbed point under the pointer: left
            // 100 pressed at 130 gives 30, so a pointer at 150 puts the left at 120.
            grabDX_ = x - frame_.left;
            grabDY_ = y - frame_.top;
            mode_ = DragMode::Moving;
            return;
        }
        if (overBorder_) {
            // The anchor is the side opposite the one grabbed. Left plus width is the excluded
            // right end, which is what span() works with. An edge zone sets one axis only, and
            // resize() reads only that one.
            if (isLeftSide(zone_)) anchorX_ = frame_.left + frame_.width;
            if (isRightSide(zone_)) anchorX_ = frame_.left;
            if (isTopSide(zone_)) anchorY_ = frame_.top + frame_.height;
            if (isBottomSide(zone_)) anchorY_ = frame_.top;
            mode_ = DragMode::Resizing;
        }
        return;
    }
    // A press can come from another window of the program (on another monitor): the frame
    // starts at the nearest point of this window, as drawing is clamped to it.
    x = std::clamp(x, 0, windowWidth_);
    y = std::clamp(y, 0, windowHeight_);
    frame_ = {x, y, 0, 0, true};
    anchorX_ = x;
    anchorY_ = y;
    mode_ = DragMode::Drawing;
}

void FrameGeometry::drag(int x, int y) {
    switch (mode_) {
        case DragMode::Drawing:
            // Clamped to the window so the frame never leaves the frozen picture.
            x = std::clamp(x, 0, windowWidth_);
            // The upper limit is the window size rather than the last pixel, because span()
            // excludes the larger coordinate: only a pointer at windowHeight_ takes in the last
            // row.
            y = std::clamp(y, 0, windowHeight_);
            span(anchorX_, x, frame_.left, frame_.width);
            span(anchorY_, y, frame_.top, frame_.height);
            break;
        case DragMode::Moving: {
            int nl = x - grabDX_;
            int nt = y - grabDY_;
            if (nl <= 0) nl = 0;
            if (nl > windowWidth_ - frame_.width) nl = windowWidth_ - frame_.width;
            if (nt > windowHeight_ - frame_.height) nt = windowHeight_ - frame_.height;
            if (nt <= 0) nt = 0;
            frame_.left = nl;
            frame_.top = nt;
            break;
        }
        case DragMode::Resizing: resize(std::clamp(x, 0, windowWidth_), std::clamp(y, 0, windowHeight_)); break;
        case DragMode::None: break;
    }
}

void FrameGeometry::resize(int x, int y) {
    // Passing the anchor turns the frame over: with the anchor at 50, dragging the left edge from
    // 20 to 60 gives left 50 and width 10, and the zone becomes the right edge, so that the next
    // move is tested from the new side. A pointer exactly on the anchor gives width 0 and keeps
    // the zone.
    if (isLeftSide(zone_)) {
        if (x > anchorX_) zone_ = mirrorHorizontally(zone_);
        span(anchorX_, x, frame_.left, frame_.width);
    } else if (isRightSide(zone_)) {
        if (x < anchorX_) zone_ = mirrorHorizontally(zone_);
        span(anchorX_, x, frame_.left, frame_.width);
    }
    if (isTopSide(zone_)) {
        if (y > anchorY_) zone_ = mirrorVertically(zone_);
        span(anchorY_, y, frame_.top, frame_.height);
    } else if (isBottomSide(zone_)) {
        if (y < anchorY_) zone_ = mirrorVertically(zone_);
        span(anchorY_, y, frame_.top, frame_.height);
    }
}

void FrameGeometry::release() {
    mode_ = DragMode::None;
    // A plain click, which leaves width and height 0, is hidden here. Only the flag changes; the
    // frame's numbers stay until the next press or reset.
    if (frame_.height <= 1 || frame_.width <= 1) frame_.visible = false;
}

bool FrameGeometry::nudge(const Nudge& n) {
    // A drag owns the frame until its release.
    if (!frame_.visible || mode_ != DragMode::None) return false;
    const Frame before = frame_;
    frame_ = ApplyNudge(frame_, n, windowWidth_, windowHeight_);
    return frame_ != before;
}

// Only the frame is put back; mode_, zone_ and the over flags keep their values.
void FrameGeometry::reset() { frame_ = {-2, -2, 1, 1, false}; }

void FrameGeometry::setWindowSize(int windowWidth, int windowHeight) {
    if (windowWidth == windowWidth_ && windowHeight == windowHeight_) return;
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    reset();
}

}  // namespace pixmerle
