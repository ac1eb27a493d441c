#include "capture/selection_form.h"

#include <array>
#include <utility>

#include "capture/dimmed_picture.h"
#include "capture/picture_crop.h"
#include "capture/selection_keys.h"
#include "capture/selection_nudge.h"
#include "core/product.h"
#include "i18n/text_table.h"

namespace pixmerle {

namespace {
enum MenuIndex { MenuApply = 0, MenuSeparator = 1, MenuCancel = 2 };

// The text table's row of each toolbar button's tooltip, in the toolbar's order.
constexpr std::array<std::string_view, ToolbarButtons> ToolTipRows{"ToolBox",  "ToolArrow",     "ToolBadge",
                                                                   "ToolText", "ToolRedaction", "ToolColor"};

Box boxOf(const Frame& f) { return f.visible ? Box{f.left, f.top, f.width, f.height} : Box{}; }
}  // namespace

TForm3::TForm3(Platform& platform, InterfaceLanguage language)
    : ui::Form("TForm3", product::Name, {0, 0, platform.screen.width(), platform.screen.height()}),
      Timer1(*this, "Timer1", 1, false),  // runs while the window is open: nothing to read otherwise
      platform_(platform),
      language_(std::move(language)),
      geometry_(platform.screen.width(), platform.screen.height()),
      editor_(platform.text) {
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
            if (editor_.tool() != MarkTool::None) {
                pointer_ = p;
                editor_.release(p.x, p.y);
                syncMarks();
                overlayChanged(false);
                break;
            }
            // The drag ends where the button is let go, even when the system merged the last
            // moves into the release (seen under load: the frame stopped short of the pointer).
            TheMouseMove(p);
            const bool shown = frame().visible;
            geometry_.release();
            overlayChanged(shown != frame().visible);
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
    if (editor_.tool() != MarkTool::None) {
        editor_.move(p.x, p.y);
        syncMarks();
        overlayChanged(false);
        return;
    }
    const Frame before = frame();
    geometry_.move(p.x, p.y);
    overlayChanged(frame() != before);
}

void TForm3::TheMouseDown(ScreenPoint p) {
    pointer_ = p;
    hintShown_ = false;
    if (toolbarPress(p)) return;
    if (editor_.tool() != MarkTool::None) {
        editor_.press(p.x, p.y);
        syncMarks();
        overlayChanged(false);
        return;
    }
    const Frame before = frame();
    geometry_.press(p.x, p.y);
    overlayChanged(frame() != before);
}

bool TForm3::KeyDown(int virtualKey, bool shift, bool ctrl) {
    if (!visible()) return false;
    if (editor_.typing()) return typingKey(virtualKey, ctrl);
    if (markKey(virtualKey, ctrl)) return true;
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

bool TForm3::markKey(int virtualKey, bool ctrl) {
    // Marks go on a frame, and not while it is dragged.
    if (!frame().visible || geometry_.mode() != DragMode::None) return false;
    if (!ctrl) {
        if (const std::optional<MarkTool> tool = ToolForKey(virtualKey)) {
            chooseTool(*tool);
            return true;
        }
    }
    // Before the first tool, every other key does what it did without marks.
    if (!editor_.started()) return false;
    if (!ctrl && virtualKey == FrameKey) {
        if (editor_.tool() != MarkTool::None) chooseTool(editor_.tool());
    } else if (!ctrl && virtualKey == ColorKey) {
        editor_.nextColor();
    } else if (ctrl && virtualKey == vk::Z) {
        editor_.undo();
    } else if (ctrl && virtualKey == vk::Y) {
        editor_.redo();
    } else {
        return false;
    }
    syncMarks();
    overlayChanged(false);
    return true;
}

bool TForm3::typingKey(int virtualKey, bool ctrl) {
    // Enter and Esc end the text at the key timer; the characters come as CharTyped.
    if (virtualKey == vk::Back) editor_.backspace();
    if (ctrl && virtualKey == vk::Z) editor_.undo();
    if (ctrl && virtualKey == vk::Y) editor_.redo();
    syncMarks();
    overlayChanged(false);
    return true;
}

void TForm3::CharTyped(char32_t c) {
    if (!visible() || !editor_.typing()) return;
    editor_.type(c);
    syncMarks();
    overlayChanged(false);
}

void TForm3::chooseTool(MarkTool tool) {
    if (!frame().visible) return;
    editor_.choose(tool);
    if (editor_.started() && dimmed_.empty()) {
        dimmed_ = DimmedCopy(Image1.view());
        markChanges_.push_back({0, 0, width(), height()});
    }
    syncMarks();
    overlayChanged(false);
}

void TForm3::syncMarks() {
    bool ok = true;
    std::vector<Box> changed =
        markedScreen_.update(Image1.view(), editor_.marks(), editor_.drawing(), boxOf(frame()), ok);
    if (!ok) {
        // No memory for the marked picture: the marks cannot be shown, so none are made.
        editor_.reset();
        platform_.dialogs.beep();
    }
    markChanges_.insert(markChanges_.end(), changed.begin(), changed.end());
}

std::vector<Box> TForm3::takeMarkChanges() { return std::exchange(markChanges_, {}); }

bool TForm3::toolbarShown() const { return frame().visible && geometry_.mode() == DragMode::None; }

Toolbar TForm3::toolbar() const {
    return PlaceToolbar(frame(), width(), height(), OverlayMetrics::ForDpi(dpi_), editor_.started());
}

bool TForm3::toolbarPress(ScreenPoint p) {
    if (!toolbarShown()) return false;
    const int button = ToolbarButtonAt(toolbar(), p.x, p.y);
    if (button < 0) return false;
    if (button == ColorButton) {
        editor_.nextColor();
        overlayChanged(false);
    } else {
        chooseTool(ToolKeys[static_cast<std::size_t>(button)].tool);
    }
    return true;
}

void TForm3::overlayChanged(bool frameChanged) {
    if (frameChanged) syncMarks();
    if (onOverlayChanged) {
        onOverlayChanged();
    } else {
        if (frameChanged || !markChanges_.empty()) repaint();
        markChanges_.clear();
    }
}

Overlay TForm3::overlay(const MeasureText& measure) const {
    OverlayInput in;
    in.frame = frame();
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
    in.toolbarShown = toolbarShown();
    in.toolbarInside = editor_.started();
    in.tool = editor_.tool();
    in.color = editor_.color();
    in.hoveredButton = in.toolbarShown && pointerMoved_ ? ToolbarButtonAt(toolbar(), pointer_.x, pointer_.y) : -1;
    if (in.hoveredButton >= 0)
        in.tipText = i18n::TableText("TForm3", ToolTipRows[static_cast<std::size_t>(in.hoveredButton)],
                                     i18n::Prop::ScreenText, language());
    in.caret = Intersection(editor_.caret(), boxOf(frame()));
    in.dimmed = editor_.started() && !dimmed_.empty();
    return LayOutOverlay(in, measure);
}

Language TForm3::language() const { return language_ ? language_() : Language::English; }

void TForm3::Timer1Timer() {
    if (visible()) {
        const SelectionKeys::Pressed pressed = keys_.read(platform_.keyboard, active());
        if (editor_.typing() && (pressed.apply || pressed.cancel)) {
            // Enter and Esc end the text; the selection stays, also while the key is held.
            keys_.spend(pressed);
            editor_.endText();
            syncMarks();
            overlayChanged(false);
        } else {
            if (pressed.apply) CreateScreenshot();
            if (pressed.cancel && visible()) close();
        }
    }
    applyEnabled_ = frame().visible;
}

void TForm3::CreateScreenshot() {
    if (!frame().visible) {
        platform_.dialogs.beep();
        return;
    }
    editor_.endText();
    hide();
    const Frame& f = frame();
    // A failed crop leaves the state Selecting, so the close below is a cancel.
    if (Capture crop = platform_.grabber.adopt(CropPicture(Image1.view(), f.left, f.top, f.width, f.height));
        !crop.empty()) {
        crop.setMoment(Image1.moment());
        crop.setOrigin({Image1.origin().x + f.left, Image1.origin().y + f.top});  // where a pin of it goes
        area_.crop = std::move(crop);
        area_.marks.clear();
        for (const Mark& m : editor_.marks()) area_.marks.push_back(Shifted(m, -f.left, -f.top));
        handoff_ = SelectionHandoff::Ready;
        if (onCropReady) onCropReady();
    }
    close();
}

std::optional<TForm3::Area> TForm3::takeArea() {
    if (handoff_ != SelectionHandoff::Ready) return std::nullopt;
    handoff_ = SelectionHandoff::Idle;
    return std::move(area_);
}

void TForm3::FormClose() {
    geometry_.reset();
    Timer1.setEnabled(false);
    applyEnabled_ = frame().visible;
    // Every opening starts without marks, tool or dimming.
    editor_.reset();
    markedScreen_.clear();
    dimmed_ = {};
    markChanges_.clear();
    Image1 = {};  // the frozen screen is not needed after either way out
    if (handoff_ == SelectionHandoff::Selecting) {
        handoff_ = SelectionHandoff::Idle;
        if (onCancel) onCancel();
    }
}

FrameCursor TForm3::cursorAt(int x, int y) const {
    if (toolbarShown() && ToolbarButtonAt(toolbar(), x, y) >= 0) return FrameCursor::Arrow;
    if (editor_.tool() == MarkTool::Text) return FrameCursor::IBeam;
    if (editor_.tool() != MarkTool::None) return FrameCursor::Crosshair;
    // A frame being drawn keeps the crosshair, whatever the last classification gave it.
    const Frame& f = frame();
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
