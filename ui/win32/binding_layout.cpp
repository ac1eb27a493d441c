// Where the binding's windows lie: each control's place and visibility (through the group boxes
// around it, control_geometry.h), their stacking, the form's frame and size, a drag by the caption.
#include <windows.h>

#include <functional>
#include <vector>

#include "ui/win32/control_geometry.h"
#include "ui/win32/dpi.h"
#include "ui/win32/form_binding.h"
#include "ui/win32/front_window.h"
#include "ui/win32/kind_adapter.h"

namespace pixmerle::win32 {

int FormBinding::formScale(int pixels) const { return style_.physicalPixels ? pixels : scale(pixels); }

RECT FormBinding::placeOf(const ui::Control& control) const { return AdapterOf(control).place(*this, control); }

// The window a control's HWND lives in: group boxes are drawn as frames, their
// controls sit in the group's own parent; pages sit beside their tab control.
HWND FormBinding::windowParentOf(const ui::Control& control) const {
    const ui::Control* host = WindowHostOf(control);
    return host == nullptr ? hwnd_ : hwndOf(*host);
}

std::vector<ui::Control*> FormBinding::controlsInOrder() const {
    std::vector<ui::Control*> inOrder;
    const std::function<void(ui::Control&)> walk = [&](ui::Control& control) {
        for (ui::Control* child : control.children()) {
            inOrder.push_back(child);
            walk(*child);
        }
    };
    walk(form_);
    return inOrder;
}

// Overlapping sibling windows are stacked as the layout was drawn: labels lie under the other
// controls, a later label over an earlier one (a label grown to fit a wider font must not hide
// the start of the next); containers cover everything, frames lie under everything. HWND_TOP
// and HWND_BOTTOM act among one parent's windows, so one walk in layout order serves every
// parent, flattened groups and tab pages included.
void FormBinding::stack() {
    const std::vector<ui::Control*> inOrder = controlsInOrder();
    auto place = [this](auto first, auto last, auto wanted, HWND where) {
        for (auto it = first; it != last; ++it)
            if (HWND window = hwndOf(**it); window != nullptr && wanted(**it))
                SetWindowPos(window, where, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    };
    place(
        inOrder.rbegin(), inOrder.rend(), [](const ui::Control& c) { return AdapterOf(c).traits().liesUnder; },
        HWND_BOTTOM);
    place(
        inOrder.begin(), inOrder.end(), [](const ui::Control& c) { return AdapterOf(c).traits().container; }, HWND_TOP);
    place(
        inOrder.begin(), inOrder.end(), [](const ui::Control& c) { return AdapterOf(c).traits().frame; }, HWND_BOTTOM);
}

void FormBinding::applyBounds(const ui::Control& control) {
    HWND window = hwndOf(control);
    if (window == nullptr) return;
    RECT rc = placeOf(control);
    const KindAdapter& kind = AdapterOf(control);
    if (kind.traits().growsToText) rc = kind.grownPlace(*this, window, control, rc);
    SetWindowPos(window, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (kind.traits().flattensChildren)
        for (ui::Control* child : control.children()) applyBounds(*child);
}

void FormBinding::applyVisible(const ui::Control& control) {
    if (&control == &form_) {
        if (form_.visible()) {
            ShowWindow(hwnd_, SW_SHOW);
            SetForegroundWindow(FrontWindowOf(hwnd_));
        } else {
            ShowWindow(hwnd_, SW_HIDE);
        }
        return;
    }
    HWND window = hwndOf(control);
    if (window == nullptr) return;
    // A group box's controls follow it, as they would inside a real container.
    const bool shown = control.visible() && WalkUpGroupBoxes(control).shown;
    ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
    if (AdapterOf(control).traits().flattensChildren)
        for (ui::Control* child : control.children()) applyVisible(*child);
}

void FormBinding::applyFormBounds() {
    // Taken before the window moves: a picture window's move tells the model its new client size.
    const int clientWidth = formScale(form_.width());
    const int clientHeight = formScale(form_.height());
    RECT rc{0, 0, clientWidth, clientHeight};
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
    AdjustWindowRectForDpi(rc, style, exStyle, dpi_);
    int width = rc.right - rc.left;
    int height = rc.bottom - rc.top;
    SetWindowPos(hwnd_, nullptr, form_.left(), form_.top(), width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame the system draws may differ from the one computed for the DPI (a system that
    // does not scale frames per monitor): the client area is what the layout needs, and a
    // picture window's client is its picture's size (else it grew by the difference at each
    // full-screen toggle).
    RECT client{};
    if (IsIconic(hwnd_) == FALSE && GetClientRect(hwnd_, &client) != FALSE) {
        const int dx = clientWidth - client.right;
        const int dy = clientHeight - client.bottom;
        if (dx != 0 || dy != 0) {
            width += dx;
            height += dy;
            SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    form_.setOuterSize(width, height);
}

void FormBinding::applyBorder() {
    const auto current = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
    const DWORD keep = current & (WS_VISIBLE | WS_CLIPCHILDREN | WS_MINIMIZE | WS_MAXIMIZE);
    const DWORD wanted = (form_.borderless() ? WS_POPUP : style_.style) | keep;
    if (wanted == current) return;
    SetWindowLongPtrW(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(wanted));
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    applyFormBounds();
}

// WM_SYSCOMMAND with SC_MOVE | HTCAPTION runs the system's drag loop; the model learns the end position.
void FormBinding::moveByCaption(ui::Control& control) {
    HWND window = hwndOf(control);
    if (window == nullptr) return;
    ReleaseCapture();
    SendMessageW(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
    RECT rc{};
    GetWindowRect(window, &rc);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rc), 2);
    const GroupBoxWalk groups = WalkUpGroupBoxes(control);
    const int left = MulDiv(rc.left, 96, dpi_) - groups.left;
    const int top = MulDiv(rc.top, 96, dpi_) - groups.top;
    fromWindow(control, [&] { control.setBounds({left, top, control.width(), control.height()}); });
}

}  // namespace pixmerle::win32
