/*
 * Measures text, draws it into a capture and renders it to a coverage mask, all with GDI. The
 * three methods build their font through fontFor and convert the text to UTF-16 first. They create
 * their DC and font for each call and keep nothing between calls. Measuring and drawing use the
 * screen's DPI, while a mask takes the DPI it is given.
 */
#include "platform/win32/gdi_font.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_platform.h"

namespace pixmerle::win32 {

namespace {
UniqueFont fontFor(const TextFont& font, int dpi = ScreenDpi()) {
    return CreatePointFont({widen(font.face), font.points, font.bold, font.italic, font.underline, font.strikeOut},
                           dpi);
}
}  // namespace

TextExtent Win32TextPainter::measure(const std::string& text, const TextFont& font) {
    const WindowDc screen(nullptr);
    const UniqueFont gdiFont = fontFor(font);
    // Declared after the font and the DC, so it is destroyed before them: GDI objects must not be
    // deleted while they are selected into a DC.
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
    // A capture without a bitmap section is left as it is, and the caller is not told.
    if (section == nullptr) return;
    const UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    if (!dc) return;
    const SelectedObject bitmap(dc.get(), section);
    const UniqueFont gdiFont = fontFor(font);
    const SelectedObject selected(dc.get(), gdiFont.get());
    SetTextColor(dc.get(), static_cast<COLORREF>(textColor));
    int previousMode = 0;
    // A COLORREF fits in 24 bits and is not negative, so a value below 0 is free to mean that the
    // picture shows through between the letters. Otherwise the text's whole cell is filled with
    // the background colour.
    if (background < 0) {
        previousMode = SetBkMode(dc.get(), TRANSPARENT);
    } else {
        SetBkColor(dc.get(), static_cast<COLORREF>(background));
        previousMode = SetBkMode(dc.get(), OPAQUE);
    }
    const std::wstring wide = widen(text);
    ExtTextOutW(dc.get(), x, y, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
    SetBkMode(dc.get(), previousMode);
    // GDI may queue its drawing calls; the flush completes them before anyone reads the section's
    // memory directly.
    GdiFlush();
}

TextMask Win32TextPainter::mask(const std::string& text, const TextFont& font, int dpi) {
    const std::wstring wide = widen(text);
    if (wide.empty()) return {};
    const UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    const UniqueFont gdiFont = fontFor(font, dpi);
    if (!dc || !gdiFont) return {};
    const SelectedObject selected(dc.get(), gdiFont.get());
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
    if (size.cx <= 0 || size.cy <= 0) return {};
    // White on black in a top-down 32-bit section: the green byte is the coverage.
    BITMAPINFO info{};
    // The negative height puts the top row first. At 32 bits a pixel the rows have no padding, so
    // pixel i starts at byte 4 * i across the whole picture.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const UniqueBitmap section(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section || bits == nullptr) return {};
    {
        const SelectedObject target(dc.get(), section.get());
        SetTextColor(dc.get(), RGB(255, 255, 255));
        SetBkColor(dc.get(), RGB(0, 0, 0));
        SetBkMode(dc.get(), OPAQUE);
        ExtTextOutW(dc.get(), 0, 0, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
        GdiFlush();
    }
    TextMask m{size.cx, size.cy, std::vector<std::uint8_t>(static_cast<std::size_t>(size.cx) * size.cy)};
    const auto* pixels = static_cast<const std::uint8_t*>(bits);
    for (std::size_t i = 0; i < m.coverage.size(); ++i) {
        // ClearType gives each channel its own value: their mean is the pixel's coverage.
        const std::uint8_t* p = pixels + 4 * i;
        // The sum is computed as int, so 3 * 255 does not overflow, and full white gives 255.
        // Channels of 255, 128 and 0 give 383 / 3 = 127. The fourth byte is not colour and is
        // skipped.
        m.coverage[i] = static_cast<std::uint8_t>((p[0] + p[1] + p[2]) / 3);
    }
    return m;
}

}  // namespace pixmerle::win32
