#include "ui/win32/layout_fit.h"

#include <commctrl.h>

#include "platform/win32/handles.h"
#include "platform/win32/text.h"

#include <algorithm>
#include <string>

namespace pixmerle::win32 {

namespace {

SIZE extent(HDC dc, const std::string& text) {
    const std::wstring wide = widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    return size;
}

}  // namespace

SIZE TextSize(HWND window, HFONT font, const std::string& text) {
    WindowDc dc(window);
    SelectedObject selected(dc.get(), font);
    return extent(dc.get(), text);
}

SIZE BoxedTextSize(HWND window, HFONT font, const std::string& text, int dpi) {
    WindowDc dc(window);
    SelectedObject selected(dc.get(), font);
    SIZE size = extent(dc.get(), text);
    // The box is 13 px at 96 DPI on Windows (12 + 1 under Wine), the text starts half a digit
    // after it, and the focus rectangle takes one pixel beyond the text.
    INT digit = 0;
    GetCharWidth32W(dc.get(), L'0', L'0', &digit);
    size.cx += MulDiv(13, dpi, 96) + digit / 2 + 2;
    return size;
}

RECT WidenedTo(RECT place, SIZE size) {
    place.right = std::max(place.right, place.left + size.cx);
    return place;
}

void FitTabs(HWND tabControl, int dpi) {
    // 3 px beside the text instead of 6; the height keeps the system's 3 px.
    SendMessageW(tabControl, TCM_SETPADDING, 0, MAKELPARAM(MulDiv(3, dpi, 96), 3));
}

namespace {
constexpr const wchar_t* FontProperty = L"PixmerleFont";
}  // namespace

ATOM PublishFont(HWND window, HFONT font) {
    if (const auto previous = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropW(window, FontProperty))))
        GlobalDeleteAtom(previous);
    LOGFONTW f{};
    if (GetObjectW(font, sizeof f, &f) != sizeof f) return 0;
    const std::wstring text = std::wstring(f.lfFaceName) + L"|" + std::to_wstring(f.lfHeight) + L"|" +
                              std::to_wstring(f.lfWeight) + L"|" + std::to_wstring(f.lfItalic) + L"|" +
                              std::to_wstring(f.lfUnderline) + L"|" + std::to_wstring(f.lfStrikeOut);
    const ATOM atom = GlobalAddAtomW(text.c_str());
    SetPropW(window, FontProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
    return atom;
}

}  // namespace pixmerle::win32
