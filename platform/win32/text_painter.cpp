#include "platform/win32/gdi_font.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_platform.h"

namespace pixmerle::win32 {

namespace {
UniqueFont fontFor(const TextFont& font) {
    return CreatePointFont({widen(font.face), font.points, font.bold, font.italic, font.underline, font.strikeOut},
                           ScreenDpi());
}
}  // namespace

TextExtent Win32TextPainter::measure(const std::string& text, const TextFont& font) {
    const WindowDc screen(nullptr);
    const UniqueFont gdiFont = fontFor(font);
    const SelectedObject selected(screen.get(), gdiFont.get());
    const std::wstring wide = widen(text);
    SIZE size{};
    GetTextExtentPoint32W(screen.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
    if (wide.empty()) {
        // An empty line is as high as the font; GetTextExtentPoint32 may report 0.
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen.get(), &metrics);
        size.cy = metrics.tmHeight;
    }
    return {size.cx, size.cy};
}

void Win32TextPainter::draw(Capture& capture, const std::string& text, const TextFont& font, long textColor,
                            long background, int x, int y) {
    const HBITMAP section = BitmapOf(capture);
    if (section == nullptr) return;
    const UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    if (!dc) return;
    const SelectedObject bitmap(dc.get(), section);
    const UniqueFont gdiFont = fontFor(font);
    const SelectedObject selected(dc.get(), gdiFont.get());
    SetTextColor(dc.get(), static_cast<COLORREF>(textColor));
    int previousMode = 0;
    if (background < 0) {
        previousMode = SetBkMode(dc.get(), TRANSPARENT);
    } else {
        SetBkColor(dc.get(), static_cast<COLORREF>(background));
        previousMode = SetBkMode(dc.get(), OPAQUE);
    }
    const std::wstring wide = widen(text);
    ExtTextOutW(dc.get(), x, y, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
    SetBkMode(dc.get(), previousMode);
    GdiFlush();
}

}  // namespace pixmerle::win32
