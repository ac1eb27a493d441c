/*
 * Shows a picture in a window that switches between a framed, centred layout and a borderless one
 * covering the screen. Image1 must be filled before ToShow, which takes the layout from
 * ViewerPlacement and records the resulting bounds. Closing drops the picture and shrinks the
 * window to one pixel, so each new showing starts with Image1 filled again.
 */
#include "capture/viewer_form.h"

namespace pixmerle {

TForm1::TForm1(Platform& platform) : ui::Form("TForm1", "Pixmerle - View", {0, 0, 1, 1}), platform_(platform) {
    setColor(0);  // black around the picture
    setBorderless(true);
    onDblClick = [this] {
        // After FormClose the flag is false, so a double click cannot bring up an empty viewer.
        if (imageShown_) Image1DblClick();
    };
    onClose = [this] { FormClose(); };
    onKeyDown = [this](int key) { FormKeyDown(key); };
}

void TForm1::FormKeyDown(int key) {
    if (key == EscapeKey) close();
    if (key == PinKey && imageShown_ && onPin) onPin();
}

void TForm1::ToShow() {
    setBorderless(false);
    show();
    hide();
    imageShown_ = true;
    const PictureView picture = Image1.view();
    const PixelSize size{picture.width, picture.height};
    const PixelSize screen{platform_.screen.width(), platform_.screen.height()};
    const Placement p = ViewerPlacement(size, platform_.screen.workArea(), screen, platform_.screen.sizeableFrame());
    setOuterSize(p.outer.width, p.outer.height);
    setBounds({p.left, p.top, p.client.width, p.client.height});
    // The system widens a captioned window to its smallest width: centre the size it made.
    if (size != screen) {
        // In a 1920 wide work area, a 60 wide window is planned at left 930; if the system makes
        // it 136 wide, this moves it to 892.
        const ScreenOrigin origin = CentredOrigin({outerWidth(), outerHeight()}, platform_.screen.workArea());
        if (origin.left != left() || origin.top != top()) setBounds({origin.left, origin.top, width(), height()});
    }
    show();
    remember();
}

void TForm1::remember() {
    remembered_ = {left(), top(), outerWidth(), outerHeight()};
    rememberedClientWidth_ = width();
    rememberedClientHeight_ = height();
}

void TForm1::Image1DblClick() {
    hide();
    if (!borderless()) {
        // Must run before the frame goes, while the bounds are still those of the normal window,
        // including any move or resize by the user.
        remember();
        setBorderless(true);
        const int width = platform_.screen.width();
        const int height = platform_.screen.height();
        setOuterSize(width, height);
        setBounds({0, 0, width, height});
    } else {
        setBorderless(false);
        setOuterSize(remembered_.width, remembered_.height);
        setBounds({remembered_.left, remembered_.top, rememberedClientWidth_, rememberedClientHeight_});
    }
    show();
}

DrawRect TForm1::imageRect() const {
    const PictureView picture = Image1.view();
    return ViewerDrawRect({picture.width, picture.height}, {width(), height()});
}

void TForm1::FormClose() {
    setBorderless(true);
    imageShown_ = false;
    setOuterSize(1, 1);
    setBounds({left(), top(), 1, 1});
    Image1 = {};
}

}  // namespace pixmerle
