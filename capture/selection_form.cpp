#include "capture/selection_form.h"

#include "capture/picture_crop.h"
#include "capture/selection_keys.h"
#include "capture/selection_nudge.h"
#include "core/product.h"
#include "i18n/text_table.h"

namespace pixmerle {

namespace {
enum MenuIndex { MenuApply = 0, MenuSeparator = 1, MenuCancel = 2 };
}  // namespace

TForm3::TForm3(Platform& platform, InterfaceLanguage language)
    : ui::Form("TForm3", product::Name, {0, 0, platform.screen.width(), platform.screen.height()}),
      Timer1(*this, "Timer1", 1, false),  // runs while the window is open: nothing to read otherwise
      platform_(platform),
      language_(std::move(language)),
      geometry_(platform.screen.width(), platform.screen.height()) {
    setColor(0);  // black where the picture does not reach
    setStayOnTop(true);
    Timer1.onTimer = [this] { Timer1Timer(); };
    onClose = [this] { FormClose(); };
}

void TForm3::ToShow(Capture frozen) {
    Image1 = std::move(frozen);
    // The display may have changed since the last opening: the window covers it as it is now.
    const int width = platform_.screen.width();
    const int height = platform_.screen.height();
    setBounds({0, 0, width, height});
    geometry_.setWindowSize(width, height);
    handoff_ = SelectionHandoff::Selecting;
    openedAt_ = pointer_ = platform_.screen.cursorPosition();
    pointerMoved_ = false;
    hintShown_ = true;
    show();
    // The key that opened the window went to another program: the foreground may be refused.
    keys_.opened(platform_.keyboard, platform_.foreground.bringToForeground(handle()) || active());
    Timer1.setEnabled(true);
    repaint();
}

void TForm3::AppMessage(unsigned number, std::optional<ScreenPoint> at) {
    if (!visible()) return;
    // Where the pointer was when the message was made: read later, under load, a press was
    // taken where the pointer had moved on to (the frame started short of it).
    const ScreenPoint p = at ? *at : platform_.screen.cursorPosition();
    switch (number) {
        case wm::MouseMove: TheMouseMove(p); break;
        case wm::LeftDown: TheMouseDown(p); break;
        case wm::LeftUp: {
            // The drag ends where the button is let go, even when the system merged the last
            // moves into the release (seen under load: the frame stopped short of the pointer).
            TheMouseMove(p);
            const bool shown = Bevel1().visible;
            geometry_.release();
            overlayChanged(shown != Bevel1().visible);
            break;
        }
        case wm::RightUp:
            if (active()) popUpMenu();
            break;
        default: break;
    }
}

void TForm3::TheMouseMove(ScreenPoint p) {
    if (p.x != openedAt_.x || p.y != openedAt_.y) pointerMoved_ = true;
    pointer_ = p;
    const Frame before = Bevel1();
    geometry_.move(p.x, p.y);
    overlayChanged(Bevel1() != before);
}

void TForm3::TheMouseDown(ScreenPoint p) {
    pointer_ = p;
    hintShown_ = false;
    const Frame before = Bevel1();
    geometry_.press(p.x, p.y);
    overlayChanged(Bevel1() != before);
}

bool TForm3::KeyDown(int virtualKey, bool shift, bool ctrl) {
    if (!visible()) return false;
    if (virtualKey == LoupeKey && !ctrl) {
        loupeEnabled_ = !loupeEnabled_;
        overlayChanged(false);
        return true;
    }
    const std::optional<Nudge> nudge = NudgeForKey(virtualKey, shift, ctrl, dpi_);
    if (!nudge) return false;
    if (geometry_.nudge(*nudge)) {
        // The frame moved under a still pointer: what a press there would do has changed.
        const ScreenPoint p = platform_.screen.cursorPosition();
        geometry_.move(p.x, p.y);
        overlayChanged(true);
    }
    return true;
}

void TForm3::overlayChanged(bool frameChanged) {
    if (onOverlayChanged)
        onOverlayChanged();
    else if (frameChanged)
        repaint();
}

Overlay TForm3::overlay(const MeasureText& measure) const {
    OverlayInput in;
    in.frame = Bevel1();
    in.mode = geometry_.mode();
    in.screenWidth = width();
    in.screenHeight = height();
    in.pointerX = pointer_.x;
    in.pointerY = pointer_.y;
    in.pointerInside = pointerMoved_ && pointer_.x >= 0 && pointer_.y >= 0 && pointer_.x < in.screenWidth &&
                       pointer_.y < in.screenHeight;
    in.pointerColor = PixelColor(Image1.view(), pointer_.x, pointer_.y);
    in.loupeEnabled = loupeEnabled_;
    in.hintShown = hintShown_;
    in.hintText = i18n::TableText("TForm3", "TForm3", i18n::Prop::ScreenText, language());
    in.dpi = dpi_;
    return LayOutOverlay(in, measure);
}

Language TForm3::language() const { return language_ ? language_() : Language::English; }

void TForm3::Timer1Timer() {
    if (visible()) {
        const SelectionKeys::Pressed pressed = keys_.read(platform_.keyboard, active());
        if (pressed.apply) CreateScreenshot();
        if (pressed.cancel && visible()) close();
    }
    applyEnabled_ = Bevel1().visible;
}

void TForm3::CreateScreenshot() {
    if (!Bevel1().visible) {
        platform_.dialogs.beep();
        return;
    }
    hide();
    const Frame& f = Bevel1();
    // A failed crop leaves the state Selecting, so the close below is a cancel.
    if (Capture crop = platform_.grabber.adopt(CropPicture(Image1.view(), f.left, f.top, f.width, f.height));
        !crop.empty()) {
        crop.setMoment(Image1.moment());
        crop_ = std::move(crop);
        handoff_ = SelectionHandoff::Ready;
        if (onCropReady) onCropReady();
    }
    close();
}

std::optional<Capture> TForm3::takeCrop() {
    if (handoff_ != SelectionHandoff::Ready) return std::nullopt;
    handoff_ = SelectionHandoff::Idle;
    return std::move(crop_);
}

void TForm3::FormClose() {
    geometry_.reset();
    Timer1.setEnabled(false);
    applyEnabled_ = Bevel1().visible;
    Image1 = {};  // the frozen screen is not needed after either way out
    if (handoff_ == SelectionHandoff::Selecting) {
        handoff_ = SelectionHandoff::Idle;
        if (onCancel) onCancel();
    }
}

FrameCursor TForm3::cursorAt(int x, int y) const {
    // A frame being drawn keeps the crosshair, whatever the last classification gave it.
    const Frame& f = Bevel1();
    const bool overFrame = f.visible && f.contains(x, y) && geometry_.mode() != DragMode::Drawing;
    return overFrame ? geometry_.cursor() : FrameCursor::Crosshair;
}

std::vector<MenuItem> TForm3::menuItems() const {
    const auto text = [language = language()](std::string_view item) {
        return std::string(i18n::TableText("TForm3", item, i18n::Prop::MenuCaption, language));
    };
    return {
        {text("N1"), "Enter", false, false, applyEnabled_},
        {"", "", true},
        {text("N2"), "Esc"},
    };
}

void TForm3::popUpMenu() {
    // Brings the window to the front first and posts WM_NULL after, so the menu closes properly.
    const ScreenPoint at = platform_.screen.cursorPosition();
    switch (platform_.menus.trackTrayMenu(handle(), menuItems(), at)) {
        case MenuApply: N1Click(); break;
        case MenuCancel: N2Click(); break;
        default: break;
    }
}

}  // namespace pixmerle
