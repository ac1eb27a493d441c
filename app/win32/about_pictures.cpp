/*
 * Draws two pictures straight into a caller's device context, sized from the rectangle passed in,
 * so nothing is cached between paints. One painter loads the icon from the program's resources;
 * the other fills a gradient and then lays text over it through the two local helpers. Fonts and
 * the icon live only for the one call.
 */
#include "app/win32/about_pictures.h"

#include <algorithm>
#include <string>

#include "core/product.h"
#include "platform/win32/gdi_font.h"
#include "platform/win32/handles.h"
#include "platform/win32/text.h"

namespace pixmerle::win32 {

namespace {

UniqueFont bannerFont(int pixelHeight, bool bold) {
    // A negative height asks GDI for the character height, without the internal leading a positive
    // one would include.
    return UniqueFont(CreateFontW(-pixelHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                  DEFAULT_PITCH | FF_SWISS, InterfaceFont.face.c_str()));
}

void drawText(HDC dc, const std::wstring& text, HFONT font, COLORREF color, RECT box, UINT format) {
    // Puts the previous font back on return, so the caller's font is no longer selected when it is
    // deleted.
    const SelectedObject selected(dc, font);
    SetTextColor(dc, color);
    // DT_VCENTER and DT_BOTTOM work only together with DT_SINGLELINE.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

void PaintProgramPicture(HDC dc, const RECT& rect) {
    const int size = std::min(rect.right - rect.left, rect.bottom - rect.top);
    if (size <= 0) return;
    const UniqueIcon icon(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
    if (icon) DrawIconEx(dc, rect.left, rect.top, icon.get(), size, size, 0, nullptr, DI_NORMAL);
}

void PaintBanner(HDC dc, const RECT& rect) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    // Deep blue to teal, left to right, in strips of two pixels.
    constexpr int from[3] = {0x1E, 0x3A, 0x8A};
    constexpr int to[3] = {0x0F, 0x9D, 0x9A};
    const auto brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    for (int x = 0; x < width; x += 2) {
        // Runs from `from` at x = 0 towards `to`; the max keeps a one-pixel width from dividing by
        // zero.
        auto mix = [&](int i) { return from[i] + (to[i] - from[i]) * x / std::max(width - 1, 1); };
        SetDCBrushColor(dc, RGB(mix(0), mix(1), mix(2)));
        // An odd width ends in a one-pixel strip: at width 5 the last one starts at x = 4 and is
        // cut at the right edge.
        const RECT strip{rect.left + x, rect.top, std::min(rect.left + x + 2, rect.right), rect.bottom};
        FillRect(dc, &strip, brush);
    }

    // Without this the text would paint its background colour over the gradient.
    SetBkMode(dc, TRANSPARENT);
    const int margin = height / 5;
    const UniqueFont title = bannerFont(height * 9 / 20, true);
    const UniqueFont small = bannerFont(std::max(height / 5, 8), false);
    // At height 100 the title sits on the bottom of rows 0 to 65, and the small line is centred in
    // 65 to 90.
    const RECT titleBox{rect.left + margin, rect.top, rect.right - margin, rect.top + height * 13 / 20};
    drawText(dc, widen(std::string(product::Name) + " " + product::Version), title.get(), RGB(0xFF, 0xFF, 0xFF),
             titleBox, DT_LEFT | DT_BOTTOM);
    const RECT lineBox{rect.left + margin, rect.top + height * 13 / 20, rect.right - margin, rect.bottom - margin / 2};
    drawText(dc, L"Screenshots on a key press", small.get(), RGB(0xD8, 0xEC, 0xF0), lineBox, DT_LEFT | DT_VCENTER);
    drawText(dc, widen(product::HomePage), small.get(), RGB(0xFF, 0xFF, 0xFF), lineBox, DT_RIGHT | DT_VCENTER);
}

}  // namespace pixmerle::win32
