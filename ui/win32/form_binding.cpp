#include "ui/win32/form_binding.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "core/window_contract.h"
#include "platform/win32/gdi_font.h"
#include "platform/win32/text.h"
#include "ui/colors.h"
#include "ui/win32/color_ref.h"
#include "ui/win32/dpi.h"
#include "ui/win32/kind_adapter.h"
#include "ui/win32/layout_fit.h"
#include "ui/win32/pointer_dispatch.h"

namespace pixmerle::win32 {

namespace {

constexpr UINT_PTR FrameSubclassId = 2;
constexpr UINT_PTR MouseSubclassId = 3;
HINSTANCE appInstance = nullptr;

bool isFlattened(const ui::Control& c) { return AdapterOf(c).traits().flattensChildren; }
bool isFrame(const ui::Control& c) { return AdapterOf(c).traits().frame; }
bool isContainer(const ui::Control& c) { return AdapterOf(c).traits().container; }

}  // namespace

void FormBinding::registerClasses(HINSTANCE instance) {
    appInstance = instance;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = containerProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = ContainerClass;
    wc.style = CS_DBLCLKS;
    RegisterClassExW(&wc);
}

FormBinding* FormBinding::bindingOf(HWND window) {
    return reinterpret_cast<FormBinding*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

FormBinding::FormBinding(ui::Form& form, HWND owner, FormStyle style) : form_(form), style_(style) {
    const std::wstring className = widen(form.name());
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(appInstance, className.c_str(), &wc) == FALSE) {
        wc = WNDCLASSEXW{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = formProc;
        wc.hInstance = appInstance;
        wc.hCursor = style.cursor != nullptr ? style.cursor : LoadCursorW(nullptr, IDC_ARROW);
        wc.hIcon = LoadIconW(appInstance, L"MAINICON");
        wc.lpszClassName = className.c_str();
        RegisterClassExW(&wc);
    }
    // The DPI of the monitor the window opens on; a move to another one brings WM_DPICHANGED.
    dpi_ = MonitorDpiAt(POINT{form.left(), form.top()});
    font_ = designFont();

    DWORD exStyle = style.exStyle | (form.toolWindow() ? WS_EX_TOOLWINDOW : 0);
    hwnd_ = CreateWindowExW(exStyle, className.c_str(), widen(form.caption()).c_str(), style.style | WS_CLIPCHILDREN,
                            form.left(), form.top(), formScale(form.width()), formScale(form.height()), owner, nullptr,
                            appInstance, this);
    form_.setHandle(reinterpret_cast<std::uintptr_t>(hwnd_));
    windows_[&form_] = hwnd_;
    controls_[hwnd_] = &form_;

    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0,
                               0, 0, hwnd_, nullptr, appInstance, nullptr);
    for (ui::Control* child : form_.children()) create(*child);
    // New child windows go to the bottom of the order: stack frames and containers once all exist.
    stack(form_);
    if (form_.borderless()) applyBorder();
    applyFormBounds();
    form_.attach(this);
    for (ui::Timer* timer : form_.timers()) timerChanged(*timer);
    if (form_.visible()) applyVisible(form_);
}

FormBinding::~FormBinding() {
    form_.attach(nullptr);
    destroying_ = true;
    if (IsWindow(hwnd_) != FALSE) {
        for (auto& [control, window] : windows_) RemovePropW(window, ComponentNameProperty);
        DestroyWindow(hwnd_);  // children and the tooltip go with it
    }
    // Freed by count, not through the windows: the main window is destroyed before its binding.
    for (const ATOM atom : nameAtoms_) GlobalDeleteAtom(atom);
    for (const auto& [window, atom] : fontAtoms_) GlobalDeleteAtom(atom);
}

// Tahoma 8: close to the metrics the layout was made with, and it carries Cyrillic.
UniqueFont FormBinding::designFont() const {
    LOGFONTW logFont{};
    logFont.lfHeight = -MulDiv(8, dpi_, 72);
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(logFont.lfFaceName, L"Tahoma");
    return UniqueFont(CreateFontIndirectW(&logFont));
}

int FormBinding::scale(int designPixels) const { return MulDiv(designPixels, dpi_, 96); }

int FormBinding::formScale(int pixels) const { return style_.physicalPixels ? pixels : scale(pixels); }

HWND FormBinding::hwndOf(const ui::Control& control) const {
    auto it = windows_.find(&control);
    return it == windows_.end() ? nullptr : it->second;
}

ui::Control* FormBinding::controlOf(HWND window) const {
    auto it = controls_.find(window);
    return it == controls_.end() ? nullptr : it->second;
}

// The window a control's HWND lives in: group boxes are drawn as frames, their
// controls sit in the group's own parent; pages sit beside their tab control.
HWND FormBinding::windowParentOf(const ui::Control& control) const {
    const ui::Control* p = control.parent();
    while (p != nullptr && (isFlattened(*p) || AdapterOf(*p).traits().childrenBeside)) p = p->parent();
    return p == nullptr ? hwnd_ : hwndOf(*p);
}

RECT FormBinding::placeOf(const ui::Control& control) const { return AdapterOf(control).place(*this, control); }

RECT FormBinding::placeInParent(const ui::Control& control, int extraHeight) const {
    int x = control.left();
    int y = control.top();
    for (const ui::Control* p = control.parent(); p != nullptr && isFlattened(*p); p = p->parent()) {
        x += p->left();
        y += p->top();
    }
    const int height = control.height() + extraHeight;
    return RECT{scale(x), scale(y), scale(x + control.width()), scale(y + height)};
}

void FormBinding::create(ui::Control& control) {
    const KindAdapter& kind = AdapterOf(control);
    const WindowClass windowClass = kind.windowClass(control);
    const RECT rc = placeOf(control);
    HWND window = CreateWindowExW(windowClass.exStyle, windowClass.name, widen(control.caption()).c_str(),
                                  WS_CHILD | WS_CLIPSIBLINGS | windowClass.style, rc.left, rc.top, rc.right - rc.left,
                                  rc.bottom - rc.top, windowParentOf(control), nullptr, appInstance,
                                  kind.traits().container ? this : nullptr);
    windows_[&control] = window;
    controls_[window] = &control;
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(control)), FALSE);
    const ATOM nameAtom = GlobalAddAtomW(widen(control.name()).c_str());
    if (nameAtom != 0) nameAtoms_.push_back(nameAtom);
    SetPropW(window, ComponentNameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(nameAtom)));
    fontAtoms_[window] = PublishFont(window, fontOf(control));
    if (kind.traits().frame)
        SetWindowSubclass(window, frameSubclass, FrameSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // Containers see their mouse messages anyway; other windows tell them through a subclass.
    if (!kind.traits().container && WantsPointer(control))
        SetWindowSubclass(window, mouseSubclass, MouseSubclassId, reinterpret_cast<DWORD_PTR>(this));
    kind.fill(*this, control, window);
    for (ui::Control* child : control.children()) create(*child);
    kind.childrenMade(*this, control, window);
    if (kind.traits().growsToText) applyBounds(control);
    EnableWindow(window, control.enabled() ? TRUE : FALSE);
    applyHint(control);
    applyVisible(control);
}

// Overlapping sibling windows are stacked as the layout was drawn: labels lie under the other
// controls, a later label over an earlier one (a label grown to fit a wider font must not hide
// the start of the next); containers cover everything, frames lie under everything. HWND_TOP
// and HWND_BOTTOM act among one parent's windows, so one walk in layout order serves every
// parent, flattened groups and tab pages included.
void FormBinding::stack(ui::Control& root) {
    std::vector<ui::Control*> inOrder;
    const std::function<void(ui::Control&)> walk = [&](ui::Control& control) {
        for (ui::Control* child : control.children()) {
            inOrder.push_back(child);
            walk(*child);
        }
    };
    walk(root);
    auto place = [this](auto first, auto last, auto wanted, HWND where) {
        for (auto it = first; it != last; ++it)
            if (HWND window = hwndOf(**it); window != nullptr && wanted(**it))
                SetWindowPos(window, where, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    };
    place(
        inOrder.rbegin(), inOrder.rend(), [](const ui::Control& c) { return AdapterOf(c).traits().liesUnder; },
        HWND_BOTTOM);
    place(inOrder.begin(), inOrder.end(), isContainer, HWND_TOP);
    place(inOrder.begin(), inOrder.end(), isFrame, HWND_BOTTOM);
}

void FormBinding::applyBounds(const ui::Control& control) {
    HWND window = hwndOf(control);
    if (window == nullptr) return;
    RECT rc = placeOf(control);
    if (const KindAdapter& kind = AdapterOf(control); kind.traits().growsToText)
        rc = kind.grownPlace(*this, window, control, rc);
    SetWindowPos(window, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (isFlattened(control))
        for (ui::Control* child : control.children()) applyBounds(*child);
}

void FormBinding::applyVisible(const ui::Control& control) {
    if (&control == &form_) {
        if (form_.visible()) {
            ShowWindow(hwnd_, SW_SHOW);
            SetForegroundWindow(hwnd_);
        } else {
            ShowWindow(hwnd_, SW_HIDE);
        }
        return;
    }
    HWND window = hwndOf(control);
    if (window == nullptr) return;
    // A frame's controls follow the frame, as they would inside a real container.
    bool shown = control.visible();
    for (const ui::Control* p = control.parent(); shown && p != nullptr && isFlattened(*p); p = p->parent())
        shown = p->visible();
    ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
    if (isFlattened(control))
        for (ui::Control* child : control.children()) applyVisible(*child);
}

void FormBinding::applyFormBounds() {
    RECT rc{0, 0, formScale(form_.width()), formScale(form_.height())};
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
    AdjustWindowRectForDpi(rc, style, exStyle, dpi_);
    int width = rc.right - rc.left;
    int height = rc.bottom - rc.top;
    SetWindowPos(hwnd_, nullptr, form_.left(), form_.top(), width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame the system draws may differ from the one computed for the DPI (a system that
    // does not scale frames per monitor): the client area is what the layout needs.
    RECT client{};
    if (!style_.physicalPixels && IsIconic(hwnd_) == FALSE && GetClientRect(hwnd_, &client) != FALSE) {
        const int dx = formScale(form_.width()) - client.right;
        const int dy = formScale(form_.height()) - client.bottom;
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

void FormBinding::applyHint(const ui::Control& control) {
    HWND window = hwndOf(control);
    if (window == nullptr || tooltip_ == nullptr) return;
    const std::wstring text = widen(control.hint());
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd_;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (!text.empty()) SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void FormBinding::setGlyph(const ui::Control& button, UniqueImageList glyph) {
    HWND window = hwndOf(button);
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

void FormBinding::timerChanged(ui::Timer& timer) {
    auto [it, added] = timerIds_.try_emplace(&timer, timerIds_.size() + 1);
    if (timer.enabled())
        SetTimer(hwnd_, it->second, timer.interval(), nullptr);
    else
        KillTimer(hwnd_, it->second);
}

void FormBinding::request(ui::Form& form, ui::Request request) {
    switch (request) {
        case ui::Request::BringToFront:
            SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            SetForegroundWindow(hwnd_);
            break;
        case ui::Request::FlashApplication: FlashWindow(GetWindow(hwnd_, GW_OWNER), TRUE); break;
        case ui::Request::Destroy: DestroyWindow(hwnd_); break;
        case ui::Request::Focus:
            if (const ui::Control* target = form.focusedControl()) SetFocus(hwndOf(*target));
            break;
        case ui::Request::MoveByCaption:
            if (ui::Control* target = form.movedControl()) moveByCaption(*target);
            break;
        case ui::Request::Repaint: RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); break;
    }
}

long FormBinding::backgroundOf(const ui::Control* control) const {
    for (const ui::Control* c = control; c != nullptr; c = c->parent())
        if (c->color() != -1) return c->color();
    return ui::color::ButtonFace;
}

HBRUSH FormBinding::brushFor(long color) {
    if ((color & ui::color::SystemBit) != 0) return GetSysColorBrush(static_cast<int>(color & 0xFF));
    auto& brush = brushes_[color];
    if (!brush) brush.reset(CreateSolidBrush(static_cast<COLORREF>(color)));
    return brush.get();
}

LRESULT FormBinding::colorStatic(HDC dc, HWND child) {
    const ui::Control* control = controlOf(child);
    // A control's background is what it sits on: its window parent's colour.
    const ui::Control* base = control != nullptr ? control->parent() : &form_;
    while (base != nullptr && isFlattened(*base)) base = base->parent();
    const long color = backgroundOf(base);
    SetBkMode(dc, TRANSPARENT);
    if (control != nullptr && control->font().color >= 0) SetTextColor(dc, ColorRef(control->font().color));
    SetBkColor(dc, ColorRef(color));
    return reinterpret_cast<LRESULT>(brushFor(color));
}

void FormBinding::paintContainer(HWND window, ui::Control* control) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT rc;
    GetClientRect(window, &rc);
    if (style_.doubleBuffered && control == &form_ && paintBuffered(dc, ps.rcPaint, rc)) {
        EndPaint(window, &ps);
        return;
    }
    FillRect(dc, &rc, brushFor(backgroundOf(control)));
    if (control != nullptr && control != &form_) AdapterOf(*control).paint(*this, dc, rc, *control);
    if (control != nullptr && onPaint) onPaint(*control, dc, rc);
    // A tab-stop panel shows the keyboard focus as a dialog's controls do.
    if (control != nullptr && control != &form_ && GetFocus() == window) {
        RECT inner = rc;
        InflateRect(&inner, -scale(3), -scale(3));
        DrawFocusRect(dc, &inner);
    }
    EndPaint(window, &ps);
}

// Draws the part to update off screen in client coordinates, then copies it in one go.
bool FormBinding::paintBuffered(HDC dc, const RECT& update, const RECT& client) {
    const int width = update.right - update.left;
    const int height = update.bottom - update.top;
    if (width <= 0 || height <= 0) return true;
    const UniqueMemoryDc memory(CreateCompatibleDC(dc));
    const UniqueBitmap bitmap(CreateCompatibleBitmap(dc, width, height));
    if (!memory || !bitmap) return false;
    {
        const SelectedObject selected(memory.get(), bitmap.get());
        SetViewportOrgEx(memory.get(), -update.left, -update.top, nullptr);
        FillRect(memory.get(), &update, brushFor(backgroundOf(&form_)));
        if (onPaint) onPaint(form_, memory.get(), client);
        SetViewportOrgEx(memory.get(), 0, 0, nullptr);
        BitBlt(dc, update.left, update.top, width, height, memory.get(), 0, 0, SRCCOPY);
    }
    return true;
}

LRESULT FormBinding::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool isForm) {
    if (isForm && onMessage) {
        LRESULT result = 0;
        if (onMessage(message, wParam, lParam, result)) return result;
    }
    switch (message) {
        // A child's notification goes to its kind.
        case WM_COMMAND: {
            HWND child = reinterpret_cast<HWND>(lParam);
            ui::Control* c = child != nullptr ? controlOf(child) : nullptr;
            if (c != nullptr && AdapterOf(*c).command(*this, *c, child, HIWORD(wParam))) return 0;
            break;
        }
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            ui::Control* c = controlOf(header.hwndFrom);
            if (c != nullptr && AdapterOf(*c).notify(*this, *c, header)) return 0;
            break;
        }
        case WM_HSCROLL: {
            HWND child = reinterpret_cast<HWND>(lParam);
            ui::Control* c = controlOf(child);
            if (c != nullptr && AdapterOf(*c).scroll(*this, *c, child)) return 0;
            break;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: return colorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_ERASEBKGND: return 1;  // painted in WM_PAINT
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (!isForm) InvalidateRect(window, nullptr, FALSE);  // the focus rectangle
            break;
        case WM_PAINT: paintContainer(window, controlOf(window)); return 0;
        default:
            if (!IsPointerMessage(message)) break;
            if (ui::Control* c = controlOf(window)) {
                LRESULT result = 0;
                if (DispatchPointer(*c, window, message, wParam, lParam, &clicks_, result)) return result;
            }
            break;
    }
    if (!isForm) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_CLOSE: form_.close(); return 0;
        case WM_KEYDOWN:
            if (form_.onKeyDown) {
                form_.onKeyDown(static_cast<int>(wParam));
                return 0;
            }
            break;
        case WM_ACTIVATE: form_.setActive(LOWORD(wParam) != WA_INACTIVE); break;
        case WM_DPICHANGED: applyDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
        case WM_TIMER:
            for (auto& [timer, id] : timerIds_) {
                if (id == wParam) {
                    const_cast<ui::Timer*>(timer)->tick();
                    return 0;
                }
            }
            break;
        case WM_WINDOWPOSCHANGED: {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            if ((pos->flags & SWP_NOMOVE) == 0 && (form_.left() != pos->x || form_.top() != pos->y)) {
                fromWindow(form_, [&] { form_.setBounds({pos->x, pos->y, form_.width(), form_.height()}); });
            }
            // Design-pixel forms keep their model size: converting back would round.
            if (style_.physicalPixels && (pos->flags & SWP_NOSIZE) == 0 && IsIconic(hwnd_) == FALSE) {
                RECT client{};
                GetClientRect(hwnd_, &client);
                form_.setOuterSize(pos->cx, pos->cy);
                if (client.right != form_.width() || client.bottom != form_.height()) {
                    fromWindow(form_, [&] {
                        form_.setBounds({form_.left(), form_.top(), client.right, client.bottom});
                    });
                }
            }
            break;
        }
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

namespace {
// An exception must not cross the system's window procedure: report it in the program's
// general error box, as the program does for every unexpected failure, and go on.
template <class Handler>
LRESULT guarded(HWND window, Handler&& handler) {
    try {
        return handler();
    } catch (const std::exception& e) {
        MessageBoxW(window, widen(e.what()).c_str(), L"Pixmerle", MB_ICONERROR | MB_OK);
    } catch (...) {
        MessageBoxW(window, L"Unexpected error.", L"Pixmerle", MB_ICONERROR | MB_OK);
    }
    return 0;
}
}  // namespace

LRESULT CALLBACK FormBinding::formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* binding = static_cast<FormBinding*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(binding));
        binding->hwnd_ = window;
    }
    FormBinding* binding = bindingOf(window);
    if (binding == nullptr || binding->destroying_) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_PAINT) {
        // A form that paints itself (the selection window) takes it in onMessage.
        LRESULT result = 0;
        if (!binding->onMessage || !binding->onMessage(message, wParam, lParam, result))
            binding->paintContainer(window, &binding->form_);
        return 0;
    }
    return guarded(window, [&] { return binding->handle(window, message, wParam, lParam, true); });
}

LRESULT CALLBACK FormBinding::containerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    FormBinding* binding = bindingOf(window);
    if (binding == nullptr || binding->destroying_) return DefWindowProcW(window, message, wParam, lParam);
    return guarded(window, [&] { return binding->handle(window, message, wParam, lParam, false); });
}

// A frame's inside is left to whatever lies under it: fill it, or nothing does.
LRESULT CALLBACK FormBinding::frameSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR data) {
    auto* binding = reinterpret_cast<FormBinding*>(data);
    if (message == WM_ERASEBKGND && !binding->destroying_) {
        RECT rc;
        GetClientRect(window, &rc);
        const auto brush = reinterpret_cast<HBRUSH>(binding->colorStatic(reinterpret_cast<HDC>(wParam), window));
        FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
        return 1;
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, frameSubclass, FrameSubclassId);
    return DefSubclassProc(window, message, wParam, lParam);
}

namespace {
// What a control's font is made of: its colour is applied when painting.
ui::Font faceOf(const ui::Control& control) {
    ui::Font face = control.font();
    face.color = -1;
    return face;
}
}  // namespace

// The binding's design font unless the control has one of its own (the colour aside).
HFONT FormBinding::fontOf(const ui::Control& control) {
    const ui::Font wanted = faceOf(control);
    if (wanted == ui::Font{}) return font_.get();
    OwnFont& own = fonts_[&control];
    if (!own.handle || own.font != wanted) {
        own.font = wanted;
        own.handle = CreatePointFont(
            {widen(wanted.name), wanted.size, wanted.bold, wanted.italic, wanted.underline, wanted.strikeOut}, dpi_);
    }
    return own.handle.get();
}

void FormBinding::applyFont(const ui::Control& control) {
    HWND window = hwndOf(control);
    const ui::Font wanted = faceOf(control);
    const auto current = fonts_.find(&control);
    const bool sameFace = current == fonts_.end() ? wanted == ui::Font{} : current->second.font == wanted;
    // A new colour only repaints (links change theirs on every mouse move).
    if (!sameFace) {
        // The old font is deleted only after the window has taken the new one.
        UniqueFont previous;
        if (current != fonts_.end()) {
            previous = std::move(current->second.handle);
            fonts_.erase(current);
        }
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(control)), FALSE);
        fontAtoms_[window] = PublishFont(window, fontOf(control));
        if (AdapterOf(control).traits().growsToText) applyBounds(control);
    }
    InvalidateRect(window, nullptr, TRUE);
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
    int left = MulDiv(rc.left, 96, dpi_);
    int top = MulDiv(rc.top, 96, dpi_);
    for (const ui::Control* p = control.parent(); p != nullptr && isFlattened(*p); p = p->parent()) {
        left -= p->left();
        top -= p->top();
    }
    fromWindow(control, [&] { control.setBounds({left, top, control.width(), control.height()}); });
}

LRESULT CALLBACK FormBinding::mouseSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR data) {
    auto* binding = reinterpret_cast<FormBinding*>(data);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, mouseSubclass, MouseSubclassId);
    } else if (ui::Control* c =
                   binding->destroying_ || !IsPointerMessage(message) ? nullptr : binding->controlOf(window)) {
        if (LRESULT result = 0; DispatchPointer(*c, window, message, wParam, lParam, nullptr, result)) return result;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace pixmerle::win32
