#pragma once
// A picture pinned on the screen: a borderless topmost window of its own holding its own copy,
// at real size or fitted to its monitor's work area, placed where it was captured. It moves by
// dragging, zooms with the wheel about the pointer, copies, saves and closes by key or by its
// context menu. What a copy and a save do is its owner's (onCopy, onSave).
#include <functional>

#include "capture/pin_commands.h"
#include "capture/pin_geometry.h"
#include "core/language.h"
#include "core/picture_buffer.h"
#include "platform/platform.h"
#include "ui/form.h"

namespace pixmerle {

class PinForm : public ui::Form {
public:
    // The window class and the form's name.
    static constexpr const char* ClassName = "PixmerlePin";

    // `picture`: the pin's own copy; `origin`: where its top-left pixel was on the screen.
    PinForm(Platform& platform, PictureBuffer picture, ScreenPoint origin, InterfaceLanguage language);

    [[nodiscard]] const PictureBuffer& picture() const { return picture_; }
    [[nodiscard]] PixelSize pictureSize() const { return {picture_.view().width, picture_.view().height}; }
    // The zoom as a scale (1: real size).
    [[nodiscard]] double zoom() const { return zoom_; }
    // The whole picture's rectangle on the screen at its zoom; the window shows the part of it
    // inside the work area (the form's bounds).
    [[nodiscard]] const ScreenRect& shown() const { return shown_; }
    // What the window's paint draws.
    [[nodiscard]] PinDrawPart drawPart() const;
    // Closed by the user: its window is gone and its owner lets it go once it is not busy.
    [[nodiscard]] bool gone() const { return gone_; }
    // A menu or the save dialog of this pin is open (its window must stay until they close).
    [[nodiscard]] bool busy() const { return busy_ > 0; }

    // A key (virtual-key code) while the pin has the keyboard; false when it means nothing here.
    bool KeyDown(int key, bool ctrl);
    // The wheel turned by `delta` (WheelNotch a notch) with the pointer at `at`.
    void MouseWheel(int delta, ScreenPoint at);
    // The left button down, moves while it is held, and up: the pin follows the pointer.
    void DragStart(ScreenPoint at);
    void DragTo(ScreenPoint at);
    void DragEnd() { dragging_ = false; }
    [[nodiscard]] bool dragging() const { return dragging_; }
    // The context menu at a point of the screen.
    void ContextPopup(ScreenPoint at);
    void Run(PinCommand command);

    std::function<void(const PictureView&)> onCopy;  // Copy: the picture to the clipboard
    std::function<void(PinForm&)> onSave;            // Save: the picture through the save dialog
    std::function<void(PinForm&)> onGone;            // closed: its owner may let it go

private:
    // The picture at `zoom` over `shown`, kept within reach, in a window cut to its work area.
    void place(const ScreenRect& shown, double zoom);
    [[nodiscard]] ScreenRect workAreaOf(const ScreenRect& rect);

    Platform& platform_;
    InterfaceLanguage language_;
    PictureBuffer picture_;  // the pin's own copy
    double zoom_ = 1.0;
    ScreenRect shown_;
    int offsetX_ = 0;    // where the picture starts in the window: a drag past the work
    int offsetY_ = 0;    // area's edge changes it, and the window is painted again
    int wheelRest_ = 0;  // a part of a notch turned (fine-stepped wheels)
    bool dragging_ = false;
    ScreenPoint dragFrom_;  // the pointer at the last drag step
    int busy_ = 0;
    bool gone_ = false;
};

}  // namespace pixmerle
