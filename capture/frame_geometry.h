#pragma once
// The selection frame of the area window: hover classification, drawing, moving, resizing
// and the release rule, in window coordinates (equal to screen and picture coordinates).
namespace pixmerle {

enum class DragMode { None = 0, Drawing = 1, Moving = 2, Resizing = 3 };

// Zero until the first classification over a border.
enum class HitZone {
    None = 0,
    LeftEdge = 1,
    RightEdge = 2,
    TopEdge = 3,
    BottomEdge = 4,
    TopLeft = 5,
    TopRight = 6,
    BottomLeft = 7,
    BottomRight = 8,
};

// System cursors the frame shows while the pointer is over it; the arrow over the marks'
// toolbar and the text beam while the text tool is chosen.
enum class FrameCursor { Crosshair, SizeAll, SizeNWSE, SizeNESW, SizeNS, SizeWE, Arrow, IBeam };

// Covers L <= x < L + W and T <= y < T + H.
struct Frame {
    int left = -1;
    int top = -1;
    int width = 1;
    int height = 1;
    bool visible = false;

    [[nodiscard]] bool contains(int x, int y) const {
        return left <= x && x < left + width && top <= y && y < top + height;
    }
    bool operator==(const Frame&) const = default;
};

struct Nudge;  // capture/selection_nudge.h

// Result of looking at a pointer inside a frame: no zone means the interior.
struct Hover {
    HitZone zone = HitZone::None;
    FrameCursor cursor = FrameCursor::SizeAll;
};

// Three-pixel bands; the order settles frames under six pixels (bottom over top, right
// over left, corners bottom-right, bottom-left, top-right, top-left).
[[nodiscard]] Hover ClassifyHover(const Frame& frame, int x, int y);

// The drag state of the window. It is never reset between openings, as the frame's
// reset geometry also stays.
class FrameGeometry {
public:
    FrameGeometry(int windowWidth, int windowHeight) : windowWidth_(windowWidth), windowHeight_(windowHeight) {}

    // TheMouseMove: classify while no drag runs, otherwise follow the pointer.
    // True when the frame or its cursor may have changed (repaint).
    bool move(int x, int y);
    // TheMouseDown.
    void press(int x, int y);
    // Any left-button release: ends the drag and hides a frame of one pixel or less.
    void release();
    // A key's nudge of a shown frame while no drag runs; true when the frame changed.
    bool nudge(const Nudge& nudge);
    // The close handler's reset: hidden at -2, -2, 1 x 1.
    void reset();
    // The window's size at its opening; a changed size (the display changed) also resets the frame.
    void setWindowSize(int windowWidth, int windowHeight);

    [[nodiscard]] const Frame& frame() const { return frame_; }
    [[nodiscard]] DragMode mode() const { return mode_; }
    [[nodiscard]] HitZone zone() const { return zone_; }
    [[nodiscard]] bool overBorder() const { return overBorder_; }
    [[nodiscard]] bool overInterior() const { return overInterior_; }
    [[nodiscard]] FrameCursor cursor() const { return cursor_; }

private:
    void drag(int x, int y);
    void resize(int x, int y);

    int windowWidth_;
    int windowHeight_;
    Frame frame_;
    DragMode mode_ = DragMode::None;
    HitZone zone_ = HitZone::None;
    bool overBorder_ = false;
    bool overInterior_ = false;
    FrameCursor cursor_ = FrameCursor::Crosshair;
    int anchorX_ = 0;
    int anchorY_ = 0;
    int grabDX_ = 0;
    int grabDY_ = 0;
};

}  // namespace pixmerle
