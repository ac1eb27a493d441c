/*
 * Runs a pinned picture's window: it turns keys, wheel, drags and menu choices into a new
 * rectangle, a new zoom or a call to the owner. The constructor, the wheel, drags and the return
 * to real size pass through place(), which keeps shown_, zoom_, the window's bounds and the
 * offsets in step. Commands from keys and the menu meet in Run(). While a menu or a save is open
 * busy_ is raised, and closing sets gone_, so the owner can tell when the object may be let go.
 */
#include "capture/pin_form.h"

#include <optional>
#include <utility>

#include "core/product.h"

namespace pixmerle {

PinForm::PinForm(Platform& platform, PictureBuffer picture, ScreenPoint origin, InterfaceLanguage language)
    : ui::Form(ClassName, product::Name, {origin.x, origin.y, 1, 1}),
      platform_(platform),
      language_(std::move(language)),
      picture_(std::move(picture)) {
    setBorderless(true);
    setToolWindow(true);  // no taskbar button: a pin is a note on the screen, not a program window
    setStayOnTop(true);
    const PixelSize size = pictureSize();
    // The work area is looked up for the picture at full size where it was captured, before any
    // fitting.
    const ScreenRect area = workAreaOf({origin.x, origin.y, origin.x + size.width, origin.y + size.height});
    zoom_ = FitScale(size, {area.right - area.left, area.bottom - area.top});
    place(PinPlacement(size, origin, area), zoom_);
    // gone_ is set before the owner is told, so a command that arrives after closing is dropped by
    // Run().
    onClose = [this] {
        gone_ = true;
        dragging_ = false;
        if (onGone) onGone(*this);
    };
}

ScreenRect PinForm::workAreaOf(const ScreenRect& rect) {
    const std::optional<ScreenRect> area = platform_.screen.workAreaOf(rect);
    return area ? *area : platform_.screen.primaryWorkArea();
}

void PinForm::place(const ScreenRect& shown, double zoom) {
    const ScreenRect area = workAreaOf(shown);
    shown_ = KeptReachable(shown, area);
    // Compared before zoom_ is overwritten; likewise the old bounds below are read before
    // setBounds() replaces them.
    const bool rescaled = zoom != zoom_;
    zoom_ = zoom;
    const ScreenRect window = PinWindowRect(shown_, area);
    const ui::Bounds before = bounds();
    // Zero or less when the window is cut to the work area: a picture starting 30 pixels left of
    // it has an offset of -30.
    const int offsetX = shown_.left - window.left;
    const int offsetY = shown_.top - window.top;
    setBounds({window.left, window.top, window.right - window.left, window.bottom - window.top});
    // A move that keeps the window's picture needs no paint: the system moves the pixels.
    const bool samePicture =
        before.width == width() && before.height == height() && offsetX == offsetX_ && offsetY == offsetY_ && !rescaled;
    offsetX_ = offsetX;
    offsetY_ = offsetY;
    if (!samePicture) repaint();
}

PinDrawPart PinForm::drawPart() const {
    return PinDrawPartOf(shown_, pictureSize(), {left(), top(), left() + width(), top() + height()});
}

bool PinForm::KeyDown(int key, bool ctrl) {
    const PinCommand command = PinCommandForKey(key, ctrl);
    if (command == PinCommand::None) return false;
    Run(command);
    // The key counts as used even if the command changes nothing, such as Ctrl+0 at real size.
    return true;
}

void PinForm::MouseWheel(int delta, ScreenPoint at) {
    // Fine-stepped wheels send parts of a notch, which add up here. If a notch is 120, three turns
    // of 50 make one step and leave 30.
    wheelRest_ += delta;
    const int notches = wheelRest_ / WheelNotch;
    wheelRest_ -= notches * WheelNotch;
    if (notches == 0) return;
    const double zoom = NextZoom(zoom_, notches);
    // At either end of the zoom range the scale comes back unchanged and the pin stays put.
    if (zoom != zoom_) place(ZoomAbout(shown_, pictureSize(), zoom, at), zoom);
}

void PinForm::DragStart(ScreenPoint at) {
    dragging_ = true;
    dragFrom_ = at;
}

void PinForm::DragTo(ScreenPoint at) {
    if (!dragging_) return;
    const int dx = at.x - dragFrom_.x;
    const int dy = at.y - dragFrom_.y;
    // Steps are measured from the last pointer position, so this one is not counted again in the
    // next.
    dragFrom_ = at;
    if (dx == 0 && dy == 0) return;
    place({shown_.left + dx, shown_.top + dy, shown_.right + dx, shown_.bottom + dy}, zoom_);
}

void PinForm::ContextPopup(ScreenPoint at) {
    const PinMenu menu = PinContextMenu(language_ ? language_() : Language::English);
    // The pin can be closed while its menu is open. busy() tells the owner to keep the object
    // until trackMenu() returns, and Run() then stops at gone_.
    ++busy_;
    const int chosen = platform_.menus.trackMenu(handle(), menu.items, at);
    --busy_;
    Run(PinMenuCommand(menu, chosen));
}

void PinForm::Run(PinCommand command) {
    if (gone_) return;
    switch (command) {
        case PinCommand::Copy:
            if (onCopy) onCopy(picture_.view());
            break;
        case PinCommand::Save:
            if (onSave) {
                // The counter is lowered on this same object after onSave returns, so the owner
                // must not destroy the pin during the call.
                ++busy_;
                onSave(*this);
                --busy_;
            }
            break;
        case PinCommand::RealSize: {
            // About the window's middle: what the user looks at stays where it is.
            const ScreenPoint middle{left() + width() / 2, top() + height() / 2};
            if (zoom_ != 1.0) place(ZoomAbout(shown_, pictureSize(), 1.0, middle), 1.0);
            break;
        }
        case PinCommand::Close: close(); break;
        case PinCommand::None: break;
    }
}

}  // namespace pixmerle
