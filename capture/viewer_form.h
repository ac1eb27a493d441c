#pragma once
// The real-size viewer: a copy of the current screenshot in a window of its own.
#include <functional>

#include "capture/viewer_layout.h"
#include "core/picture_buffer.h"
#include "platform/platform.h"
#include "ui/form.h"

namespace pixmerle {

class TForm1 : public ui::Form {
public:
    explicit TForm1(Platform& platform);

    // Lays the window out for the picture now in Image1 and shows it (normal mode).
    void ToShow();
    // Switches between the normal window and the borderless full-screen one.
    void Image1DblClick();
    // Esc closes the viewer; P pins its picture (onPin); other keys do nothing.
    void FormKeyDown(int key);
    static constexpr int EscapeKey = 0x1B;  // VK_ESCAPE
    static constexpr int PinKey = 'P';

    // Left, top, width and height of the normal window, outer size.
    struct OuterBounds {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        bool operator==(const OuterBounds&) const = default;
    };
    [[nodiscard]] const OuterBounds& rememberedBounds() const { return remembered_; }
    [[nodiscard]] bool fullScreen() const { return borderless(); }
    [[nodiscard]] bool imageShown() const { return imageShown_; }
    // Where the picture goes in the client area (display rule).
    [[nodiscard]] DrawRect imageRect() const;

    PictureBuffer Image1;         // the viewer's own copy of the picture
    ScreenPoint Image1Origin;     // where it was on the screen
    std::function<void()> onPin;  // P: the picture on show pinned on the screen

private:
    void FormClose();
    void remember();

    Platform& platform_;
    bool imageShown_ = false;  // Image1 visible and filling the client area
    OuterBounds remembered_;
    // The normal window's client size: restored as it was, whatever frame the window has now
    // (the frame follows the monitor's DPI; the picture's pixels do not).
    int rememberedClientWidth_ = 0;
    int rememberedClientHeight_ = 0;
};

}  // namespace pixmerle
