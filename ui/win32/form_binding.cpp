// The binding's windows over their life: made from the model, told of its changes, destroyed.
#include "ui/win32/form_binding.h"

#include <commctrl.h>

#include <utility>

#include "platform/win32/text.h"
#include "ui/win32/dpi.h"
#include "ui/win32/front_window.h"
#include "ui/win32/kind_adapter.h"
#include "ui/win32/pointer_dispatch.h"

namespace pixmerle::win32 {

// The order matters: the window first, then the tooltip, which applyHint needs, then the children,
// and only then attach, so that changed() is not called for a half-built form. The window is shown
// last.
FormBinding::FormBinding(ui::Form& form, HWND owner, FormStyle style)
    : form_(form),
      style_(style),
      // The DPI of the monitor the window opens on; a move to another one brings WM_DPICHANGED.
      dpi_(MonitorDpiAt(POINT{form.left(), form.top()})),
      fonts_(dpi_) {
    const HINSTANCE instance = instance_;
    const std::wstring className = widen(form.name());
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // A class is registered once per form name; a later form of that name reuses it, with the icon
    // and cursor of the first.
    if (GetClassInfoExW(instance, className.c_str(), &wc) == FALSE) {
        wc = WNDCLASSEXW{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = formProc;
        wc.hInstance = instance;
        wc.hCursor = style.cursor != nullptr ? style.cursor : LoadCursorW(nullptr, IDC_ARROW);
        wc.hIcon = LoadIconW(instance, L"MAINICON");
        wc.lpszClassName = className.c_str();
        RegisterClassExW(&wc);
    }

    DWORD exStyle = style.exStyle | (form.toolWindow() ? WS_EX_TOOLWINDOW : 0);
    // formProc receives this in WM_NCCREATE and ties the window to the binding. The size is
    // provisional, as applyFormBounds runs once the children exist.
    hwnd_ = CreateWindowExW(exStyle, className.c_str(), widen(form.caption()).c_str(), style.style | WS_CLIPCHILDREN,
                            form.left(), form.top(), formScale(form.width()), formScale(form.height()), owner, nullptr,
                            instance, this);
    form_.setHandle(reinterpret_cast<std::uintptr_t>(hwnd_));
    windows_[&form_] = hwnd_;
    controls_[hwnd_] = &form_;

    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0,
                               0, 0, hwnd_, nullptr, instance, nullptr);
    for (ui::Control* child : form_.children()) create(*child);
    // New child windows go to the bottom of the order: stack frames and containers once all exist.
    stack();
    if (form_.borderless()) applyBorder();
    applyFormBounds();
    form_.attach(this);
    // Timers already enabled in the model start here; a disabled one only gets its id.
    for (ui::Timer* timer : form_.timers()) timerChanged(*timer);
    if (form_.visible()) applyVisible(form_);
}

// Detached first so the model no longer reports to this object, then marked, so that the window
// procedures hand the messages of destruction to the system instead of to a binding that is going
// away.
FormBinding::~FormBinding() {
    form_.attach(nullptr);
    destroying_ = true;
    // The window may be gone already, as Request::Destroy destroys it while the binding lives on.
    if (IsWindow(hwnd_) != FALSE) {
        published_.withdrawNames();
        DestroyWindow(hwnd_);  // children and the tooltip go with it
    }
}

HWND FormBinding::hwndOf(const ui::Control& control) const {
    auto it = windows_.find(&control);
    return it == windows_.end() ? nullptr : it->second;
}

ui::Control* FormBinding::controlOf(HWND window) const {
    auto it = controls_.find(window);
    return it == controls_.end() ? nullptr : it->second;
}

// Makes the window, then those of its children by calling itself, so a parent's window exists
// before a child asks for it. The window enters the maps before fill, so an adapter can find it
// through hwndOf, and the notifications it raises find the control through controlOf.
void FormBinding::create(ui::Control& control) {
    const KindAdapter& kind = AdapterOf(control);
    const WindowClass windowClass = kind.windowClass(control);
    const RECT rc = placeOf(control);
    HWND window = CreateWindowExW(windowClass.exStyle, windowClass.name, widen(control.caption()).c_str(),
                                  WS_CHILD | WS_CLIPSIBLINGS | windowClass.style, rc.left, rc.top, rc.right - rc.left,
                                  rc.bottom - rc.top, windowParentOf(control), nullptr, instance_,
                                  kind.traits().container ? this : nullptr);
    windows_[&control] = window;
    controls_[window] = &control;
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(control)), FALSE);
    published_.publishName(window, control.name());
    published_.publishFont(window, fontOf(control));
    if (kind.traits().frame)
        SetWindowSubclass(window, frameSubclass, FrameSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // Containers see their mouse messages anyway; other windows tell them through a subclass.
    if (!kind.traits().container && WantsPointer(control))
        SetWindowSubclass(window, mouseSubclass, MouseSubclassId, reinterpret_cast<DWORD_PTR>(this));
    kind.fill(*this, control, window);
    for (ui::Control* child : control.children()) create(*child);
    kind.childrenMade(*this, control, window);
    // The first place was worked out before the window had its font; a kind that grows to its text
    // is placed again now.
    if (kind.traits().growsToText) applyBounds(control);
    EnableWindow(window, control.enabled() ? TRUE : FALSE);
    applyHint(control);
    applyVisible(control);
}

// Deleting first makes this serve for new, changed and cleared hints alike: the tool is known by
// hwnd and uId, deleting one that is not there does nothing, and an empty hint is left deleted.
void FormBinding::applyHint(const ui::Control& control) {
    HWND window = hwndOf(control);
    if (window == nullptr || tooltip_ == nullptr) return;
    const std::wstring text = widen(control.hint());
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // uId holds a window handle, and the tooltip watches that window's mouse messages by itself;
    // nothing has to be relayed to it.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd_;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (!text.empty()) SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void FormBinding::setGlyph(const ui::Control& button, UniqueImageList glyph) {
    HWND window = hwndOf(button);
    // An empty image list keeps the present picture instead of clearing it.
    if (!glyph || window == nullptr) return;
    // The button lets go of the previous picture before it is freed.
    const UniqueImageList previous = std::exchange(glyphs_[&button], std::move(glyph));
    // Laid out as a change of the button's glyph margin lays it out.
    AdapterOf(button).apply(*this, button, window, ui::Property::GlyphMargin);
}

HIMAGELIST FormBinding::glyphOf(const ui::Control& control) const {
    const auto glyph = glyphs_.find(&control);
    return glyph == glyphs_.end() ? nullptr : glyph->second.get();
}

void FormBinding::applyCaption(const ui::Control& control) {
    HWND window = hwndOf(control);
    SetWindowTextW(window, widen(control.caption()).c_str());
    if (AdapterOf(control).traits().growsToText) applyBounds(control);
    // WM_SETTEXT redraws only the system's own controls; what the binding paints itself (a
    // panel's caption, the preview strip, the offset displays) would keep the old text.
    InvalidateRect(window, nullptr, TRUE);
}

void FormBinding::applyFont(const ui::Control& control) {
    HWND window = hwndOf(control);
    // A new colour only repaints (links change theirs on every mouse move).
    if (!fonts_.current(control)) {
        // The old font is deleted only after the window has taken the new one.
        const UniqueFont previous = fonts_.release(control);
        // release has taken the entry out, so fontOf makes a new font here. Without that, fontOf
        // would overwrite the old handle and free a font the window still uses.
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(control)), FALSE);
        published_.publishFont(window, fontOf(control));
        if (AdapterOf(control).traits().growsToText) applyBounds(control);
    }
    InvalidateRect(window, nullptr, TRUE);
}

// Marks the control whose change came from its window, so changed() ignores it and nothing is
// written back. The mark holds one control and is cleared at the end, so calls are not to be
// nested.
void FormBinding::fromWindow(const ui::Control& control, const std::function<void()>& change) {
    fromWindow_ = &control;
    change();
    fromWindow_ = nullptr;
}

void FormBinding::changed(ui::Control& control, ui::Property property) {
    if (&control == fromWindow_ || destroying_) return;
    if (&control == &form_) {
        switch (property) {
            case ui::Property::Visible: applyVisible(form_); break;
            case ui::Property::Bounds: applyFormBounds(); break;
            case ui::Property::Caption: SetWindowTextW(hwnd_, widen(form_.caption()).c_str()); break;
            case ui::Property::Color: InvalidateRect(hwnd_, nullptr, TRUE); break;
            case ui::Property::Style:
                applyBorder();
                SetWindowPos(hwnd_, form_.stayOnTop() ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                break;
            default: break;
        }
        return;
    }
    HWND window = hwndOf(control);
    // True from apply means that the kind has dealt with the property itself; otherwise the
    // general handling below serves.
    if (window == nullptr || AdapterOf(control).apply(*this, control, window, property)) return;
    switch (property) {
        case ui::Property::Bounds: applyBounds(control); break;
        case ui::Property::Enabled: EnableWindow(window, control.enabled() ? TRUE : FALSE); break;
        case ui::Property::Visible: applyVisible(control); break;
        case ui::Property::Caption: applyCaption(control); break;
        case ui::Property::Hint: applyHint(control); break;
        case ui::Property::Font: applyFont(control); break;
        case ui::Property::Color:
        case ui::Property::Style:
        case ui::Property::Picture: InvalidateRect(window, nullptr, TRUE); break;
        default: break;
    }
}

// Ids count up from 1 and stay with their timer when it is disabled: the first gets 1, the second
// 2, and the first, enabled again, is still 1. WM_TIMER brings the id back to formMessage.
void FormBinding::timerChanged(ui::Timer& timer) {
    auto [it, added] = timerIds_.try_emplace(&timer, timerIds_.size() + 1);
    // SetTimer with an id already in use replaces the running timer, so a new interval starts
    // counting at once.
    if (timer.enabled())
        SetTimer(hwnd_, it->second, timer.interval(), nullptr);
    else
        KillTimer(hwnd_, it->second);
}

void FormBinding::request(ui::Form& form, ui::Request request) {
    switch (request) {
        case ui::Request::BringToFront:
            // Raised without activating it: the window to activate may be its open dialog.
            SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            SetForegroundWindow(FrontWindowOf(hwnd_));
            break;
        // GW_OWNER makes this flash the window that owns the form, not the form's own.
        case ui::Request::FlashApplication: FlashWindow(GetWindow(hwnd_, GW_OWNER), TRUE); break;
        case ui::Request::Destroy: DestroyWindow(hwnd_); break;
        case ui::Request::Focus:
            if (const ui::Control* target = form.focusedControl()) SetFocus(hwndOf(*target));
            break;
        case ui::Request::MoveByCaption:
            if (ui::Control* target = form.movedControl()) moveByCaption(*target);
            break;
        // RDW_UPDATENOW paints before the call returns, so the new state shows even while the
        // program is too busy to take messages.
        case ui::Request::Repaint: RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); break;
    }
}

}  // namespace pixmerle::win32
