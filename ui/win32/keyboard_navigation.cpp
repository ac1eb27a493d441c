#include "ui/win32/keyboard_navigation.h"

#include "ui/focus_order.h"

namespace pixmerle::win32 {

namespace {

ui::PageControl* firstPageControl(ui::Control& root) {
    for (ui::Control* child : root.children()) {
        if (child->kind() == ui::Kind::PageControl) return static_cast<ui::PageControl*>(child);
        if (ui::PageControl* inner = firstPageControl(*child)) return inner;
    }
    return nullptr;
}

bool down(int key) { return GetKeyState(key) < 0; }

}  // namespace

KeyboardNavigation::KeyboardNavigation(FormBinding& binding, ui::Form& form)
    : binding_(binding), form_(form), pages_(firstPageControl(form)) {}

bool KeyboardNavigation::handle(const MSG& message) {
    if (message.message != WM_KEYDOWN) return false;
    HWND window = binding_.hwnd();
    if (message.hwnd != window && IsChild(window, message.hwnd) == FALSE) return false;
    if (IsWindowEnabled(window) == FALSE) return false;  // a modal box of ours is open
    switch (message.wParam) {
        case VK_TAB:
            if (down(VK_MENU)) return false;
            return down(VK_CONTROL) ? turnPage(!down(VK_SHIFT)) : tab(!down(VK_SHIFT));
        case VK_LEFT:
        case VK_UP: return arrow(false);
        case VK_RIGHT:
        case VK_DOWN: return arrow(true);
        case VK_ESCAPE: return cancel();
        case VK_SPACE:
        case VK_RETURN: return activatePanel();
        default: return false;
    }
}

namespace {
ui::Button* cancelButtonIn(ui::Control& root) {
    for (ui::Control* child : root.children()) {
        const ui::Kind kind = child->kind();
        if ((kind == ui::Kind::Button || kind == ui::Kind::BitBtn) && static_cast<ui::Button*>(child)->cancel())
            return static_cast<ui::Button*>(child);
        if (ui::Button* inner = cancelButtonIn(*child)) return inner;
    }
    return nullptr;
}
}  // namespace

// Esc clicks the form's Cancel button, unless it closes an open drop-down list first.
bool KeyboardNavigation::cancel() {
    HWND focus = GetFocus();
    if (const ui::Control* c = binding_.controlOf(focus);
        c != nullptr && c->kind() == ui::Kind::ComboBox && SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0) != 0)
        return false;
    ui::Button* button = cancelButtonIn(form_);
    if (button == nullptr || !button->visible() || !button->enabled()) return false;
    button->click();
    return true;
}

// Space and Enter on a panel that is a tab stop: what a click on it does.
bool KeyboardNavigation::activatePanel() {
    ui::Control* c = binding_.controlOf(GetFocus());
    if (c == nullptr || c->kind() != ui::Kind::Panel) return false;
    auto* panel = static_cast<ui::Panel*>(c);
    if (!panel->tabStop() || !panel->onActivate) return false;
    panel->onActivate();
    return true;
}

// Focus as the dialog manager gives it: an edit's text is selected, and the focus
// rectangle shows from the first navigation key on.
void KeyboardNavigation::focus(ui::Control& control) {
    HWND window = binding_.hwndOf(control);
    if (window == nullptr) return;
    SendMessageW(binding_.hwnd(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    SetFocus(window);
    if (control.kind() == ui::Kind::Edit) SendMessageW(window, EM_SETSEL, 0, -1);
}

bool KeyboardNavigation::tab(bool forward) {
    const std::vector<ui::Control*> order = ui::TabOrder(form_);
    if (ui::Control* next = ui::NextInOrder(order, binding_.controlOf(GetFocus()), forward)) focus(*next);
    return true;
}

bool KeyboardNavigation::turnPage(bool forward) {
    if (pages_ == nullptr) return false;
    const int next = ui::NextPageIndex(*pages_, forward);
    if (next < 0) return true;
    pages_->setActivePageIndex(next);
    // The focus goes with the page, or the keys would act on a control no longer shown.
    const std::vector<ui::Control*> order = ui::TabOrder(*pages_->activePage());
    if (!order.empty()) {
        focus(*order.front());
    } else if (ui::Control* first = ui::NextInOrder(ui::TabOrder(form_), nullptr, true)) {
        focus(*first);
    }
    return true;
}

bool KeyboardNavigation::arrow(bool forward) {
    ui::Control* current = binding_.controlOf(GetFocus());
    if (current == nullptr || current->kind() != ui::Kind::RadioButton) return false;
    ui::RadioButton* next = ui::RadioNeighbour(*static_cast<ui::RadioButton*>(current), forward);
    if (next == nullptr) return true;
    focus(*next);
    next->click();  // the choice follows the focus, as with the system's radio groups
    return true;
}

}  // namespace pixmerle::win32
