#include "ui/win32/form_binding.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>

#include "platform/win32/gdi_font.h"
#include "platform/win32/text.h"
#include "ui/colors.h"
#include "ui/win32/edit_input.h"
#include "ui/win32/layout_fit.h"

namespace pixmerle::win32 {

namespace {

constexpr const wchar_t* ContainerClass = L"PixmerleContainer";
constexpr const wchar_t* NameProperty = L"PixmerleName";
constexpr UINT_PTR EditSubclassId = 1;
constexpr UINT_PTR FrameSubclassId = 2;
constexpr UINT_PTR MouseSubclassId = 3;
HINSTANCE g_instance = nullptr;

bool isFlattened(const ui::Control& c) { return c.kind() == ui::Kind::GroupBox; }
// Frames are drawn under the controls they surround.
bool isFrame(const ui::Control& c) { return c.kind() == ui::Kind::GroupBox || c.kind() == ui::Kind::Bevel; }
bool isContainer(const ui::Control& c) {
    return c.kind() == ui::Kind::TabSheet || c.kind() == ui::Kind::Panel || c.kind() == ui::Kind::Image;
}

struct WindowKind {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

WindowKind windowKindOf(const ui::Control& c) {
    using ui::Kind;
    switch (c.kind()) {
        case Kind::PageControl: return {WC_TABCONTROLW, WS_CLIPSIBLINGS | TCS_FOCUSNEVER, 0};
        case Kind::GroupBox: return {L"BUTTON", BS_GROUPBOX, 0};
        case Kind::Bevel:
            return {L"STATIC", static_cast<DWORD>(static_cast<const ui::Bevel&>(c).raised() ? SS_ETCHEDFRAME : SS_SUNKEN), 0};
        case Kind::Label: return {L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY, 0};
        case Kind::Button:
        case Kind::BitBtn:
        case Kind::SpeedButton: return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
        case Kind::CheckBox: return {L"BUTTON", BS_CHECKBOX | WS_TABSTOP, 0};
        case Kind::RadioButton: return {L"BUTTON", BS_RADIOBUTTON | WS_TABSTOP, 0};
        case Kind::ComboBox: return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
        case Kind::Edit: {
            const DWORD align = static_cast<const ui::Edit&>(c).rightAligned() ? ES_RIGHT : ES_LEFT;
            return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | align, WS_EX_CLIENTEDGE};
        }
        case Kind::TrackBar: return {TRACKBAR_CLASSW, TBS_HORZ | TBS_NOTICKS | WS_TABSTOP, 0};
        case Kind::TabSheet:
        case Kind::Panel:
        case Kind::Image: return {ContainerClass, WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0};
        case Kind::Form: break;
    }
    return {L"STATIC", 0, 0};
}

// Whether the control's window must pass its pointer messages to the model.
bool wantsPointer(const ui::Control& c) {
    return static_cast<bool>(c.onMouseDown) || static_cast<bool>(c.onMouseUp) || static_cast<bool>(c.onMouseMove) ||
           static_cast<bool>(c.onMouseLeave) || static_cast<bool>(c.onContextPopup) ||
           c.cursor() != ui::Cursor::Default;
}

// The pointer's messages that are the same for every kind of window: its shape, leaving the
// control, the context menu. True when handled, with the result.
bool pointerMessage(ui::Control& c, HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_SETCURSOR:
            if (c.cursor() != ui::Cursor::HandPoint || LOWORD(lParam) != HTCLIENT) return false;
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            result = TRUE;
            return true;
        case WM_MOUSEMOVE:
            if (c.onMouseLeave) {
                // Asked again on every move: the system forgets after each WM_MOUSELEAVE.
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
                TrackMouseEvent(&track);
            }
            return false;
        case WM_MOUSELEAVE:
            if (!c.onMouseLeave) return false;
            c.onMouseLeave();
            result = 0;
            return true;
        case WM_CONTEXTMENU: {
            if (!c.onContextPopup || reinterpret_cast<HWND>(wParam) != window) return false;
            POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            if (at.x == -1 && at.y == -1) {  // from the keyboard: at the control's corner
                at = {0, 0};
                ClientToScreen(window, &at);
            }
            c.onContextPopup(at.x, at.y);
            result = 0;
            return true;
        }
        default:
            return false;
    }
}

// One line of a 3D frame per pixel of width, as the framework's bevels are drawn.
void frame3d(HDC dc, RECT& rc, COLORREF topLeft, COLORREF bottomRight, int width) {
    const auto brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    for (int i = 0; i < width && rc.right - rc.left > 1 && rc.bottom - rc.top > 1; ++i) {
        SetDCBrushColor(dc, topLeft);
        const RECT top{rc.left, rc.top, rc.right - 1, rc.top + 1};
        const RECT left{rc.left, rc.top, rc.left + 1, rc.bottom - 1};
        FillRect(dc, &top, brush);
        FillRect(dc, &left, brush);
        SetDCBrushColor(dc, bottomRight);
        const RECT bottom{rc.left, rc.bottom - 1, rc.right, rc.bottom};
        const RECT right{rc.right - 1, rc.top, rc.right, rc.bottom};
        FillRect(dc, &bottom, brush);
        FillRect(dc, &right, brush);
        InflateRect(&rc, -1, -1);
    }
}

void bevel(HDC dc, RECT& rc, ui::BevelCut cut, int width) {
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    if (cut == ui::BevelCut::Raised) frame3d(dc, rc, light, dark, width);
    if (cut == ui::BevelCut::Lowered) frame3d(dc, rc, dark, light, width);
}

COLORREF colorRef(long color) {
    return (color & ui::color::SystemBit) != 0 ? GetSysColor(static_cast<int>(color & 0xFF))
                                               : static_cast<COLORREF>(color);
}

}  // namespace

void FormBinding::registerClasses(HINSTANCE instance) {
    g_instance = instance;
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
    if (GetClassInfoExW(g_instance, className.c_str(), &wc) == FALSE) {
        wc = WNDCLASSEXW{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = formProc;
        wc.hInstance = g_instance;
        wc.hCursor = style.cursor != nullptr ? style.cursor : LoadCursorW(nullptr, IDC_ARROW);
        wc.hIcon = LoadIconW(g_instance, L"MAINICON");
        wc.lpszClassName = className.c_str();
        RegisterClassExW(&wc);
    }
    {
        WindowDc screen(nullptr);
        dpi_ = GetDeviceCaps(screen.get(), LOGPIXELSY);
    }
    // Tahoma 8: close to the metrics the layout was made with, and it carries Cyrillic.
    LOGFONTW logFont{};
    logFont.lfHeight = -MulDiv(8, dpi_, 72);
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(logFont.lfFaceName, L"Tahoma");
    font_.reset(CreateFontIndirectW(&logFont));

    DWORD exStyle = style.exStyle | (form.toolWindow() ? WS_EX_TOOLWINDOW : 0);
    hwnd_ = CreateWindowExW(exStyle, className.c_str(), widen(form.caption()).c_str(), style.style | WS_CLIPCHILDREN,
                            form.left(), form.top(), formScale(form.width()), formScale(form.height()), owner, nullptr,
                            g_instance, this);
    form_.setHandle(reinterpret_cast<std::uintptr_t>(hwnd_));
    windows_[&form_] = hwnd_;
    controls_[hwnd_] = &form_;

    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0,
                               0, 0, 0, hwnd_, nullptr, g_instance, nullptr);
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
        for (auto& [control, window] : windows_) RemovePropW(window, NameProperty);
        DestroyWindow(hwnd_);  // children and the tooltip go with it
    }
    // Freed by count, not through the windows: the main window is destroyed before its binding.
    for (const ATOM atom : nameAtoms_) GlobalDeleteAtom(atom);
    for (const auto& [window, atom] : fontAtoms_) GlobalDeleteAtom(atom);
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
    while (p != nullptr && (isFlattened(*p) || p->kind() == ui::Kind::PageControl)) p = p->parent();
    return p == nullptr ? hwnd_ : hwndOf(*p);
}

RECT FormBinding::placeOf(const ui::Control& control) const {
    if (control.kind() == ui::Kind::TabSheet) {
        const ui::Control& pages = *control.parent();
        RECT rc{0, 0, scale(pages.width()), scale(pages.height())};
        if (HWND tab = hwndOf(pages)) {
            GetClientRect(tab, &rc);
            TabCtrl_AdjustRect(tab, FALSE, &rc);
            OffsetRect(&rc, scale(pages.left()), scale(pages.top()));
        }
        return rc;
    }
    int x = control.left();
    int y = control.top();
    for (const ui::Control* p = control.parent(); p != nullptr && isFlattened(*p); p = p->parent()) {
        x += p->left();
        y += p->top();
    }
    int height = control.height();
    if (control.kind() == ui::Kind::ComboBox) height += 13 * 12;  // room for the dropped-down list
    return RECT{scale(x), scale(y), scale(x + control.width()), scale(y + height)};
}

void FormBinding::create(ui::Control& control) {
    const WindowKind kind = windowKindOf(control);
    const RECT rc = placeOf(control);
    HWND window = CreateWindowExW(kind.exStyle, kind.className, widen(control.caption()).c_str(),
                                  WS_CHILD | WS_CLIPSIBLINGS | kind.style, rc.left, rc.top, rc.right - rc.left,
                                  rc.bottom - rc.top, windowParentOf(control), nullptr, g_instance,
                                  isContainer(control) ? this : nullptr);
    windows_[&control] = window;
    controls_[window] = &control;
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(control)), FALSE);
    const ATOM nameAtom = GlobalAddAtomW(widen(control.name()).c_str());
    if (nameAtom != 0) nameAtoms_.push_back(nameAtom);
    SetPropW(window, NameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(nameAtom)));
    fontAtoms_[window] = PublishFont(window, fontOf(control));
    if (isFrame(control)) SetWindowSubclass(window, frameSubclass, FrameSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // Containers see their mouse messages anyway; other windows tell them through a subclass.
    if (!isContainer(control) && wantsPointer(control))
        SetWindowSubclass(window, mouseSubclass, MouseSubclassId, reinterpret_cast<DWORD_PTR>(this));

    switch (control.kind()) {
        case ui::Kind::PageControl:
            FitTabs(window, dpi_);
            break;
        case ui::Kind::ComboBox: {
            SendMessageW(window, CB_SETITEMHEIGHT, 0, scale(13));
            applyItems(static_cast<ui::ComboBox&>(control));
            break;
        }
        case ui::Kind::Edit: {
            auto& edit = static_cast<ui::Edit&>(control);
            SetWindowTextW(window, widen(edit.text()).c_str());
            // 0 lifts the window's own typing limit (32,767 characters): no limit, as the model says.
            SendMessageW(window, EM_SETLIMITTEXT, static_cast<WPARAM>(std::max(edit.maxLength(), 0)), 0);
            SetWindowSubclass(window, editSubclass, EditSubclassId, reinterpret_cast<DWORD_PTR>(this));
            break;
        }
        case ui::Kind::TrackBar: {
            auto& bar = static_cast<ui::TrackBar&>(control);
            SendMessageW(window, TBM_SETRANGE, FALSE, MAKELPARAM(bar.min(), bar.max()));
            SendMessageW(window, TBM_SETPOS, TRUE, bar.position());
            break;
        }
        case ui::Kind::CheckBox:
            changed(control, ui::Property::Checked);
            break;
        case ui::Kind::RadioButton:
            changed(control, ui::Property::Checked);
            break;
        default:
            break;
    }
    for (ui::Control* child : control.children()) create(*child);
    if (control.kind() == ui::Kind::PageControl) rebuildTabs(static_cast<ui::PageControl&>(control));
    if (GrowsToText(control)) applyBounds(control);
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
    place(inOrder.rbegin(), inOrder.rend(), [](const ui::Control& c) { return c.kind() == ui::Kind::Label; },
          HWND_BOTTOM);
    place(inOrder.begin(), inOrder.end(), isContainer, HWND_TOP);
    place(inOrder.begin(), inOrder.end(), isFrame, HWND_BOTTOM);
}

void FormBinding::applyBounds(ui::Control& control) {
    HWND window = hwndOf(control);
    if (window == nullptr) return;
    RECT rc = placeOf(control);
    if (GrowsToText(control)) {
        const SIZE size = FittingSize(window, fontOf(control), control, dpi_);
        if (control.kind() == ui::Kind::Label && static_cast<ui::Label&>(control).autoSize()) {
            rc.right = rc.left + size.cx;
            rc.bottom = rc.top + size.cy;
        } else {
            // Never cut: the system's font may be wider than the layout's.
            rc.right = std::max(rc.right, rc.left + size.cx);
        }
    }
    SetWindowPos(window, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (isFlattened(control))
        for (ui::Control* child : control.children()) applyBounds(*child);
}

void FormBinding::applyVisible(ui::Control& control) {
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

void FormBinding::applyItems(ui::ComboBox& combo) {
    HWND window = hwndOf(combo);
    SendMessageW(window, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : combo.items())
        SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(item).c_str()));
    SendMessageW(window, CB_SETCURSEL, combo.itemIndex(), 0);
}

void FormBinding::rebuildTabs(ui::PageControl& pages) {
    HWND tab = hwndOf(pages);
    TabCtrl_DeleteAllItems(tab);
    int tabIndex = 0;
    int selected = -1;
    for (ui::TabSheet* page : pages.pages()) {
        if (!page->tabVisible()) continue;
        const std::wstring text = widen(page->caption());
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<wchar_t*>(text.c_str());
        item.lParam = page->pageIndex();
        TabCtrl_InsertItem(tab, tabIndex, &item);
        if (page->pageIndex() == pages.activePageIndex()) selected = tabIndex;
        ++tabIndex;
    }
    TabCtrl_SetCurSel(tab, selected);
    placePages(pages);
}

void FormBinding::placePages(ui::PageControl& pages) {
    for (ui::TabSheet* page : pages.pages()) {
        const RECT rc = placeOf(*page);
        if (HWND window = hwndOf(*page)) {
            // Just above the tab control, not above everything: a floating panel stays on top.
            HWND above = GetWindow(hwndOf(pages), GW_HWNDPREV);
            const UINT order = above == window ? SWP_NOZORDER : 0;
            SetWindowPos(window, above != nullptr ? above : HWND_TOP, rc.left, rc.top, rc.right - rc.left,
                         rc.bottom - rc.top, SWP_NOACTIVATE | order);
        }
    }
}

void FormBinding::applyFormBounds() {
    RECT rc{0, 0, formScale(form_.width()), formScale(form_.height())};
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
    AdjustWindowRectEx(&rc, style, FALSE, exStyle);
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    form_.setOuterSize(width, height);
    SetWindowPos(hwnd_, nullptr, form_.left(), form_.top(), width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormBinding::applyBorder() {
    const auto current = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
    const DWORD keep = current & (WS_VISIBLE | WS_CLIPCHILDREN | WS_MINIMIZE | WS_MAXIMIZE);
    const DWORD wanted = (form_.borderless() ? WS_POPUP : style_.style) | keep;
    if (wanted == current) return;
    SetWindowLongPtrW(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(wanted));
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    applyFormBounds();
}

void FormBinding::applyHint(ui::Control& control) {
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
    if (!glyph || hwndOf(button) == nullptr) return;
    glyphs_[&button] = std::move(glyph);
    applyGlyph(button);
}

// The glyph lies its margin from the left edge and the caption in the rest; a margin of -1
// centres glyph, spacing and caption together, as the framework lays out a glyph button.
void FormBinding::applyGlyph(const ui::Control& button) {
    const auto glyph = glyphs_.find(&button);
    HWND window = hwndOf(button);
    if (glyph == glyphs_.end() || window == nullptr) return;
    int size = 0;
    int ignored = 0;
    ImageList_GetIconSize(glyph->second.get(), &size, &ignored);
    const int spacing = scale(4);
    const int margin = static_cast<const ui::Button&>(button).glyphMargin();
    int left = scale(margin);
    if (margin < 0) {
        const WindowDc dc(window);
        const SelectedObject font(dc.get(), fontOf(button));
        const std::wstring text = widen(button.caption());
        SIZE extent{};
        GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
        RECT client{};
        GetClientRect(window, &client);
        left = std::max<int>(spacing, (client.right - size - spacing - extent.cx) / 2);
    }
    BUTTON_IMAGELIST list{glyph->second.get(), RECT{left, 0, spacing, 0}, BUTTON_IMAGELIST_ALIGN_LEFT};
    SendMessageW(window, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list));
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
    if (window == nullptr) return;
    switch (property) {
        case ui::Property::Bounds: applyBounds(control); break;
        case ui::Property::Enabled: EnableWindow(window, control.enabled() ? TRUE : FALSE); break;
        case ui::Property::Visible: applyVisible(control); break;
        case ui::Property::Caption:
            if (control.kind() == ui::Kind::TabSheet) {
                rebuildTabs(*static_cast<ui::PageControl*>(control.parent()));
            } else {
                SetWindowTextW(window, widen(control.caption()).c_str());
                if (GrowsToText(control)) applyBounds(control);
            }
            break;
        case ui::Property::Hint: applyHint(control); break;
        case ui::Property::Checked: {
            const bool checked = control.kind() == ui::Kind::CheckBox
                                     ? static_cast<ui::CheckBox&>(control).checked()
                                     : static_cast<ui::RadioButton&>(control).checked();
            SendMessageW(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
            break;
        }
        case ui::Property::Items: applyItems(static_cast<ui::ComboBox&>(control)); break;
        case ui::Property::ItemIndex:
            SendMessageW(window, CB_SETCURSEL, static_cast<ui::ComboBox&>(control).itemIndex(), 0);
            break;
        case ui::Property::Text:
            SetWindowTextW(window, widen(static_cast<ui::Edit&>(control).text()).c_str());
            break;
        case ui::Property::Position:
            SendMessageW(window, TBM_SETPOS, TRUE, static_cast<ui::TrackBar&>(control).position());
            break;
        case ui::Property::TabVisible: rebuildTabs(*static_cast<ui::PageControl*>(control.parent())); break;
        case ui::Property::ActivePage: rebuildTabs(static_cast<ui::PageControl&>(control)); break;
        case ui::Property::Font: applyFont(control); break;
        case ui::Property::Color:
        case ui::Property::Style:
        case ui::Property::Picture: InvalidateRect(window, nullptr, TRUE); break;
        default: break;
    }
    // A language switch changes glyph margins and captions.
    if (property == ui::Property::GlyphMargin || property == ui::Property::Caption) applyGlyph(control);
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
        case ui::Request::FlashApplication:
            FlashWindow(GetWindow(hwnd_, GW_OWNER), TRUE);
            break;
        case ui::Request::Destroy:
            DestroyWindow(hwnd_);
            break;
        case ui::Request::Focus:
            if (const ui::Control* target = form.focusedControl()) SetFocus(hwndOf(*target));
            break;
        case ui::Request::MoveByCaption:
            if (ui::Control* target = form.movedControl()) moveByCaption(*target);
            break;
        case ui::Request::Repaint:
            RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            break;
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
    if (control != nullptr && control->font().color >= 0) SetTextColor(dc, colorRef(control->font().color));
    SetBkColor(dc, (color & ui::color::SystemBit) != 0 ? GetSysColor(static_cast<int>(color & 0xFF))
                                                        : static_cast<COLORREF>(color));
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
    if (control != nullptr) paintFace(dc, rc, *control);
    if (control != nullptr && onPaint) onPaint(*control, dc, rc);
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

bool FormBinding::handleCommand(HWND child, UINT code) {
    ui::Control* control = controlOf(child);
    if (control == nullptr) return false;
    switch (control->kind()) {
        case ui::Kind::Button:
        case ui::Kind::BitBtn:
        case ui::Kind::SpeedButton:
        case ui::Kind::CheckBox:
        case ui::Kind::RadioButton:
            if (code == BN_CLICKED) control->click();
            return true;
        case ui::Kind::Label:
            if (code == STN_CLICKED && control->onClick) control->onClick();
            if (code == STN_DBLCLK && control->onDblClick) control->onDblClick();
            return true;
        case ui::Kind::ComboBox:
            if (code == CBN_SELCHANGE) {
                auto& combo = static_cast<ui::ComboBox&>(*control);
                fromWindow_ = control;
                combo.select(static_cast<int>(SendMessageW(child, CB_GETCURSEL, 0, 0)));
                fromWindow_ = nullptr;
            }
            return true;
        case ui::Kind::Edit: {
            auto& edit = static_cast<ui::Edit&>(*control);
            if (code == EN_CHANGE) {
                const int length = GetWindowTextLengthW(child);
                std::wstring text(static_cast<size_t>(length) + 1, L'\0');
                GetWindowTextW(child, text.data(), length + 1);
                text.resize(static_cast<size_t>(length));
                fromWindow_ = control;
                edit.setText(narrow(text));
                fromWindow_ = nullptr;
            } else if (code == EN_SETFOCUS && edit.onEnter) {
                edit.onEnter();
            } else if (code == EN_KILLFOCUS && edit.onExit) {
                edit.onExit();
            }
            return true;
        }
        default:
            return false;
    }
}

bool FormBinding::handleNotify(const NMHDR& header) {
    ui::Control* control = controlOf(header.hwndFrom);
    if (control == nullptr || control->kind() != ui::Kind::PageControl || header.code != TCN_SELCHANGE) return false;
    TCITEMW item{};
    item.mask = TCIF_PARAM;
    TabCtrl_GetItem(header.hwndFrom, TabCtrl_GetCurSel(header.hwndFrom), &item);
    static_cast<ui::PageControl&>(*control).setActivePageIndex(static_cast<int>(item.lParam));
    return true;
}

LRESULT FormBinding::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool isForm) {
    if (isForm && onMessage) {
        LRESULT result = 0;
        if (onMessage(message, wParam, lParam, result)) return result;
    }
    switch (message) {
        case WM_COMMAND:
            if (lParam != 0 && handleCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam))) return 0;
            break;
        case WM_NOTIFY:
            if (handleNotify(*reinterpret_cast<const NMHDR*>(lParam))) return 0;
            break;
        case WM_HSCROLL:
            if (ui::Control* c = controlOf(reinterpret_cast<HWND>(lParam)); c != nullptr && c->kind() == ui::Kind::TrackBar) {
                fromWindow_ = c;
                static_cast<ui::TrackBar*>(c)->setPosition(
                    static_cast<int>(SendMessageW(reinterpret_cast<HWND>(lParam), TBM_GETPOS, 0, 0)));
                fromWindow_ = nullptr;
                return 0;
            }
            break;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return colorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_ERASEBKGND:
            return 1;  // painted in WM_PAINT
        case WM_PAINT:
            paintContainer(window, controlOf(window));
            return 0;
        case WM_SETCURSOR:
        case WM_MOUSELEAVE:
        case WM_CONTEXTMENU:
            if (ui::Control* c = controlOf(window)) {
                LRESULT result = 0;
                if (pointerMessage(*c, window, message, wParam, lParam, result)) return result;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDBLCLK:
            if (ui::Control* c = controlOf(window)) {
                if (LRESULT ignored = 0; message == WM_MOUSEMOVE)
                    pointerMessage(*c, window, message, wParam, lParam, ignored);  // arms the leave notice
                const int x = static_cast<short>(LOWORD(lParam));
                const int y = static_cast<short>(HIWORD(lParam));
                const int button = (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) ? 1 : 0;
                if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)
                    clicks_.press(c, message == WM_LBUTTONDBLCLK);
                const bool clicked = message == WM_LBUTTONUP && clicks_.release(c);
                if ((message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) && c->onMouseDown) c->onMouseDown(button, x, y);
                if ((message == WM_LBUTTONUP || message == WM_RBUTTONUP) && c->onMouseUp) c->onMouseUp(button, x, y);
                if (message == WM_MOUSEMOVE && c->onMouseMove) c->onMouseMove(button, x, y);
                if (clicked && c->onClick) c->onClick();
                if (message == WM_LBUTTONDBLCLK && c->onDblClick) c->onDblClick();
            }
            break;
        default:
            break;
    }
    if (!isForm) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_CLOSE:
            form_.close();
            return 0;
        case WM_ACTIVATE:
            form_.setActive(LOWORD(wParam) != WA_INACTIVE);
            break;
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
                fromWindow_ = &form_;
                form_.setBounds({pos->x, pos->y, form_.width(), form_.height()});
                fromWindow_ = nullptr;
            }
            // Design-pixel forms keep their model size: converting back would round.
            if (style_.physicalPixels && (pos->flags & SWP_NOSIZE) == 0 && IsIconic(hwnd_) == FALSE) {
                RECT client{};
                GetClientRect(hwnd_, &client);
                form_.setOuterSize(pos->cx, pos->cy);
                if (client.right != form_.width() || client.bottom != form_.height()) {
                    fromWindow_ = &form_;
                    form_.setBounds({form_.left(), form_.top(), client.right, client.bottom});
                    fromWindow_ = nullptr;
                }
            }
            break;
        }
        default:
            break;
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

void FormBinding::paintFace(HDC dc, RECT rc, const ui::Control& control) {
    if (control.kind() == ui::Kind::Panel) {
        const auto& panel = static_cast<const ui::Panel&>(control);
        if (panel.singleBorder()) DrawEdge(dc, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        bevel(dc, rc, panel.bevelOuter(), scale(panel.bevelWidth()));
        bevel(dc, rc, panel.bevelInner(), scale(panel.bevelWidth()));
    } else if (control.kind() != ui::Kind::Image) {
        return;
    }
    if (control.caption().empty()) return;
    const SelectedObject font(dc, fontOf(control));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorRef(control.font().color >= 0 ? control.font().color : ui::color::SystemBit | COLOR_WINDOWTEXT));
    const std::wstring text = widen(control.caption());
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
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

void FormBinding::applyFont(ui::Control& control) {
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
        if (GrowsToText(control)) applyBounds(control);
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
    fromWindow_ = &control;
    control.setBounds({left, top, control.width(), control.height()});
    fromWindow_ = nullptr;
}

LRESULT CALLBACK FormBinding::mouseSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR data) {
    auto* binding = reinterpret_cast<FormBinding*>(data);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, mouseSubclass, MouseSubclassId);
    } else if (ui::Control* c = binding->destroying_ ? nullptr : binding->controlOf(window)) {
        if (LRESULT result = 0; pointerMessage(*c, window, message, wParam, lParam, result)) return result;
        const int x = static_cast<short>(LOWORD(lParam));
        const int y = static_cast<short>(HIWORD(lParam));
        const int button = (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) ? 1 : 0;
        if ((message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_LBUTTONDBLCLK) && c->onMouseDown)
            c->onMouseDown(button, x, y);
        if ((message == WM_LBUTTONUP || message == WM_RBUTTONUP) && c->onMouseUp) c->onMouseUp(button, x, y);
        if (message == WM_MOUSEMOVE && c->onMouseMove) c->onMouseMove(button, x, y);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK FormBinding::editSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR data) {
    auto* binding = reinterpret_cast<FormBinding*>(data);
    ui::Control* control = binding->controlOf(window);
    if (control != nullptr && !binding->destroying_) {
        auto& edit = static_cast<ui::Edit&>(*control);
        LRESULT result = 0;
        if ((message == WM_PASTE || message == EM_REPLACESEL) &&
            FilterEnteredText(window, edit, message, wParam, lParam, result))
            return result;
        if (message == WM_CHAR && edit.onKeyPress) {
            // Filters look at ASCII; other characters reach them as 0x80 (no filter's special
            // character: '?' would be refused by the file-name filter) and pass unless dropped.
            char key = wParam < 128 ? static_cast<char>(wParam) : static_cast<char>(0x80);
            edit.keyPress(key);
            if (key == 0) return 0;
            if (wParam < 128) wParam = static_cast<unsigned char>(key);
        } else if (message == WM_LBUTTONDBLCLK && edit.onDblClick) {
            edit.onDblClick();
        } else if (message == WM_LBUTTONUP && edit.onClick) {
            edit.onClick();
        } else if (message == WM_NCDESTROY) {
            RemoveWindowSubclass(window, editSubclass, EditSubclassId);
        }
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace pixmerle::win32
