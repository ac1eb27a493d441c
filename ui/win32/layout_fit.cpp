#include "ui/win32/layout_fit.h"

#include <commctrl.h>

#include "platform/win32/handles.h"
#include "platform/win32/text.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace pixmerle::win32 {

namespace {

// How far the ink of `text` reaches when drawn at x = 0 on one line: a glyph may overhang its
// advance (the last one past the extent GetTextExtentPoint32 gives), and a window just as wide
// as the extent would cut that column off.
int inkWidth(HDC dc, const std::wstring& text, SIZE advance) {
    const int width = advance.cx + advance.cy + 8;  // room for any overhang
    const int height = advance.cy;
    if (text.empty() || width <= 0 || height <= 0) return 0;
    const UniqueMemoryDc memory(CreateCompatibleDC(dc));
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const UniqueBitmap bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap || bits == nullptr) return 0;
    const SelectedObject picture(memory.get(), bitmap.get());
    const SelectedObject font(memory.get(), GetCurrentObject(dc, OBJ_FONT));
    RECT all{0, 0, width, height};
    FillRect(memory.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(memory.get(), TRANSPARENT);
    SetTextColor(memory.get(), RGB(0, 0, 0));
    DrawTextW(memory.get(), text.c_str(), static_cast<int>(text.size()), &all, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int x = width - 1; x >= 0; --x)
        for (int y = 0; y < height; ++y)
            if ((pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] &
                 0xFFFFFFU) != 0xFFFFFFU)
                return x + 1;
    return 0;
}

SIZE extent(HDC dc, const std::string& text) {
    const std::wstring wide = widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    size.cx = std::max<LONG>(size.cx, inkWidth(dc, wide, size));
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

}  // namespace pixmerle::win32
