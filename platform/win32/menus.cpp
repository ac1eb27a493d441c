#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "platform/win32/handles.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_platform.h"

namespace pixmerle::win32 {

namespace {

constexpr UINT_PTR DrawSubclassId = 0x4D4E;  // "MN"
constexpr int PictureSize = 16;

struct OwnerDrawnMenu {
    HINSTANCE instance;
    UniqueFont normal;
    UniqueFont bold;
};

HICON pictureOf(MenuPicture picture, HINSTANCE instance) {
    switch (picture) {
        case MenuPicture::Settings: return LoadIconW(instance, L"MAINICON");
        case MenuPicture::About: return LoadIconW(nullptr, IDI_INFORMATION);
        case MenuPicture::Quit: return LoadIconW(nullptr, IDI_ERROR);
        case MenuPicture::None: break;
    }
    return nullptr;
}

// DrawFrameControl draws the mark black on white: it goes through a monochrome mask so the
// mark takes the item's text colour on its background.
void drawCheckMark(HDC dc, const RECT& at, bool selected, bool bullet) {
    const int w = at.right - at.left;
    const int h = at.bottom - at.top;
    UniqueMemoryDc maskDc(CreateCompatibleDC(dc));
    UniqueBitmap mask(CreateBitmap(w, h, 1, 1, nullptr));
    if (!maskDc || !mask) return;
    SelectedObject chosen(maskDc.get(), mask.get());
    RECT local{0, 0, w, h};
    DrawFrameControl(maskDc.get(), &local, DFC_MENU, bullet ? DFCS_MENUBULLET : DFCS_MENUCHECK);
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    HBRUSH brush = GetSysColorBrush(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    SelectedObject brushChoice(dc, brush);
    // Where the mask is black (the mark) the brush paints; elsewhere the item stays.
    constexpr DWORD PaintMarkedRop = 0x00B8074A;  // (destination XOR brush) AND source, XOR brush
    BitBlt(dc, at.left, at.top, w, h, maskDc.get(), 0, 0, PaintMarkedRop);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
}

void measure(const OwnerDrawnMenu& menu, MEASUREITEMSTRUCT& m, HWND owner) {
    const MenuItem& item = *reinterpret_cast<const MenuItem*>(m.itemData);
    if (item.separator) {
        m.itemWidth = 0;
        m.itemHeight = 8;
        return;
    }
    WindowDc dc(owner);
    SelectedObject font(dc.get(), item.isDefault ? menu.bold.get() : menu.normal.get());
    const std::wstring text = widen(item.caption + (item.shortcut.empty() ? "" : "    " + item.shortcut));
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
    m.itemWidth = static_cast<UINT>(size.cx + PictureSize + 16);
    m.itemHeight = static_cast<UINT>(std::max<LONG>(size.cy, PictureSize) + 6);
}

void draw(const OwnerDrawnMenu& menu, const DRAWITEMSTRUCT& d) {
    const MenuItem& item = *reinterpret_cast<const MenuItem*>(d.itemData);
    RECT rc = d.rcItem;
    const bool selected = (d.itemState & ODS_SELECTED) != 0 && item.enabled;
    FillRect(d.hDC, &rc, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    if (item.separator) {
        RECT line{rc.left + 2, (rc.top + rc.bottom) / 2 - 1, rc.right - 2, (rc.top + rc.bottom) / 2 + 1};
        DrawEdge(d.hDC, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    if (item.checked) {
        // The system's check mark glyph, drawn in the menu's text colour.
        RECT mark{rc.left + 3, rc.top + (rc.bottom - rc.top - PictureSize) / 2, 0, 0};
        mark.right = mark.left + PictureSize;
        mark.bottom = mark.top + PictureSize;
        drawCheckMark(d.hDC, mark, selected, item.radio);
    }
    if (HICON icon = pictureOf(item.picture, menu.instance))
        DrawIconEx(d.hDC, rc.left + 3, rc.top + (rc.bottom - rc.top - PictureSize) / 2, icon, PictureSize, PictureSize,
                   0, nullptr, DI_NORMAL);
    SelectedObject font(d.hDC, item.isDefault ? menu.bold.get() : menu.normal.get());
    SetBkMode(d.hDC, TRANSPARENT);
    SetTextColor(d.hDC, GetSysColor(!item.enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    RECT text{rc.left + PictureSize + 8, rc.top, rc.right - 6, rc.bottom};
    const std::wstring caption = widen(item.caption);
    DrawTextW(d.hDC, caption.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (!item.shortcut.empty()) {
        const std::wstring shortcut = widen(item.shortcut);
        DrawTextW(d.hDC, shortcut.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
}

LRESULT CALLBACK drawSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    const auto& menu = *reinterpret_cast<const OwnerDrawnMenu*>(data);
    if (message == WM_MEASUREITEM && reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlType == ODT_MENU) {
        measure(menu, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam), window);
        return TRUE;
    }
    if (message == WM_DRAWITEM && reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlType == ODT_MENU) {
        draw(menu, *reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

struct MenuDestroyer {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};

using UniqueMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroyer>;

// Appends the items with the commands next + 1, next + 2 …, depth first; each item's data is
// the item itself, which the owner drawing reads.
void append(HMENU menu, const std::vector<MenuItem>& items, UINT& next) {
    for (const MenuItem& item : items) {
        const UINT id = ++next;
        UINT flags = MF_OWNERDRAW | (item.separator ? MF_SEPARATOR : 0) | (item.enabled ? MF_ENABLED : MF_GRAYED) |
                     (item.checked ? MF_CHECKED : 0);
        UINT_PTR command = id;
        UniqueMenu submenu;
        if (!item.submenu.empty()) {
            submenu.reset(CreatePopupMenu());
            if (!submenu) continue;
            append(submenu.get(), item.submenu, next);
            flags |= MF_POPUP;
            command = reinterpret_cast<UINT_PTR>(submenu.get());
        }
        if (AppendMenuW(menu, flags, command, reinterpret_cast<LPCWSTR>(&item)) == FALSE) continue;
        (void)submenu.release();  // the parent menu destroys it
        if (item.isDefault) SetMenuDefaultItem(menu, id, FALSE);
    }
}

// Items are owner-drawn (pictures, bold default, no access-key underlines).
int track(HWND owner, const std::vector<MenuItem>& items, ScreenPoint at, HINSTANCE instance) {
    const UniqueMenu menu(CreatePopupMenu());
    UINT next = 0;
    append(menu.get(), items, next);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    OwnerDrawnMenu drawn{instance, UniqueFont(CreateFontIndirectW(&metrics.lfMenuFont)), nullptr};
    metrics.lfMenuFont.lfWeight = FW_BOLD;
    drawn.bold.reset(CreateFontIndirectW(&metrics.lfMenuFont));

    SetWindowSubclass(owner, drawSubclass, DrawSubclassId, reinterpret_cast<DWORD_PTR>(&drawn));
    const int chosen = static_cast<int>(
        TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_LEFTBUTTON | TPM_NONOTIFY, at.x, at.y, owner, nullptr));
    RemoveWindowSubclass(owner, drawSubclass, DrawSubclassId);
    return chosen - 1;
}

}  // namespace

int Win32Menus::trackTrayMenu(WindowId owner, const std::vector<MenuItem>& items, ScreenPoint at) {
    SetForegroundWindow(toHwnd(owner));
    const int chosen = track(toHwnd(owner), items, at, instance_);
    PostMessageW(toHwnd(owner), WM_NULL, 0, 0);
    return chosen;
}

int Win32Menus::trackMenu(WindowId owner, const std::vector<MenuItem>& items, ScreenPoint at) {
    return track(toHwnd(owner), items, at, instance_);
}

}  // namespace pixmerle::win32
