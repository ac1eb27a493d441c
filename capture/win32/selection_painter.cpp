#include "capture/win32/selection_painter.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/win32/capture.h"
#include "platform/win32/dib_header.h"
#include "platform/win32/gdi_font.h"
#include "platform/win32/text.h"

namespace pixmerle::win32 {

namespace {

constexpr COLORREF Dark = RGB(0, 0, 0);
constexpr COLORREF Light = RGB(255, 255, 255);
constexpr COLORREF Panel = RGB(32, 32, 32);
constexpr COLORREF PanelEdge = RGB(150, 150, 150);
constexpr COLORREF GridLine = RGB(70, 70, 70);
constexpr COLORREF Chosen = RGB(90, 90, 90);  // behind the chosen tool's button

// The DPI of the window's monitor where the system can tell it (Windows 10 1607 on), else
// the screen's.
int windowDpi(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr) {
        if (const UINT dpi = getDpiForWindow(window); dpi != 0) return static_cast<int>(dpi);
    }
    return ScreenDpi();
}

RECT rectOf(const Box& b) { return {b.left, b.top, b.right(), b.bottom()}; }

bool touches(const Box& b, const RECT& r) { return b.intersects({r.left, r.top, r.right - r.left, r.bottom - r.top}); }

void fill(HDC dc, const Box& b, COLORREF color) {
    const RECT r = rectOf(b);
    SetDCBrushColor(dc, color);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void outline(HDC dc, const Box& b, COLORREF color) {
    const RECT r = rectOf(b);
    SetDCBrushColor(dc, color);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

Box grown(const Box& b, int by) { return {b.left - by, b.top - by, b.width + 2 * by, b.height + 2 * by}; }

COLORREF colorRef(Rgb c) { return RGB(c.red, c.green, c.blue); }

// Part of a picture held in memory, at its own place.
void drawPart(HDC dc, const PictureView& picture, const Box& box) {
    const Box part = Intersection(box, {0, 0, picture.width, picture.height});
    if (picture.empty() || part.empty()) return;
    const DibHeader info =
        MakeDibHeader(picture.width, picture.height, picture.bitsPerPixel, picture.masks565, picture.palette);
    // Rows are bottom-up: the source's y counts from the picture's last line.
    SetDIBitsToDevice(dc, part.left, part.top, static_cast<DWORD>(part.width), static_cast<DWORD>(part.height),
                      part.left, picture.height - part.bottom(), 0, static_cast<UINT>(picture.height), picture.bits,
                      reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
}

void line(HDC dc, int x0, int y0, int x1, int y1, COLORREF color) {
    SetDCPenColor(dc, color);
    const SelectedObject pen(dc, GetStockObject(DC_PEN));
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

// A tool's picture on its button: a box, an arrow, a badge, a T, a chequer.
void drawGlyph(HDC dc, MarkTool tool, const Box& b) {
    const int q = std::max(2, b.width / 4);
    const Box inner{b.left + q, b.top + q, b.width - 2 * q, b.height - 2 * q};
    switch (tool) {
        case MarkTool::Box:
            outline(dc, inner, Light);
            outline(dc, grown(inner, -1), Light);
            break;
        case MarkTool::Arrow:
            for (int d = 0; d < 2; ++d)
                line(dc, inner.left + d, inner.bottom() - 1, inner.right() - 1 + d, inner.top, Light);
            line(dc, inner.right() - 1, inner.top, inner.right() - 1 - q, inner.top, Light);
            line(dc, inner.right() - 1, inner.top, inner.right() - 1, inner.top + q, Light);
            break;
        case MarkTool::Badge: {
            SetDCBrushColor(dc, Light);
            SetDCPenColor(dc, Light);
            const SelectedObject brush(dc, GetStockObject(DC_BRUSH));
            const SelectedObject pen(dc, GetStockObject(DC_PEN));
            Ellipse(dc, inner.left, inner.top, inner.right(), inner.bottom());
            fill(dc, {inner.left + inner.width / 2 - 1, inner.top + 2, 2, inner.height - 4}, Dark);  // a "1"
            break;
        }
        case MarkTool::Text:
            fill(dc, {inner.left, inner.top, inner.width, 2}, Light);
            fill(dc, {inner.left + inner.width / 2 - 1, inner.top, 2, inner.height}, Light);
            break;
        case MarkTool::Redaction: {
            const int half = inner.width / 2;
            fill(dc, {inner.left, inner.top, half, half}, Light);
            fill(dc, {inner.left + half, inner.top + half, inner.width - half, inner.height - half}, Light);
            fill(dc, {inner.left + half, inner.top, inner.width - half, half}, GridLine);
            fill(dc, {inner.left, inner.top + half, half, inner.height - half}, GridLine);
            break;
        }
        case MarkTool::None: break;
    }
}

// The rectangles of the window's update region; its bounds when it has none to tell.
std::vector<RECT> updateRects(HWND window, const RECT& bounds) {
    std::vector<RECT> rects;
    const UniqueGdi<HRGN> region(CreateRectRgn(0, 0, 0, 0));
    if (region && GetUpdateRgn(window, region.get(), FALSE) > NULLREGION) {
        const DWORD size = GetRegionData(region.get(), 0, nullptr);
        std::vector<char> data(size);
        auto* header = reinterpret_cast<RGNDATA*>(data.data());
        if (size >= sizeof(RGNDATAHEADER) && GetRegionData(region.get(), size, header) == size) {
            const auto* first = reinterpret_cast<const RECT*>(header->Buffer);
            rects.assign(first, first + header->rdh.nCount);
        }
    }
    if (rects.empty()) rects.push_back(bounds);
    return rects;
}

}  // namespace

SelectionPainter::SelectionPainter(TForm3& form, HWND window)
    : form_(form), window_(window), measureDc_(CreateCompatibleDC(nullptr)) {}

void SelectionPainter::dpiChanged(int dpi) {
    announcedDpi_ = dpi;
    InvalidateRect(window_, nullptr, FALSE);
}

Overlay SelectionPainter::current() {
    const int dpi = announcedDpi_ > 0 ? announcedDpi_ : windowDpi(window_);
    form_.setDpi(dpi);
    if (!font_ || fontDpi_ != dpi) {
        UniqueFont font = CreatePointFont({InterfaceFont.face, OverlayMetrics{}.fontPoints}, dpi);
        // The old font is deleted only once the measuring DC has let go of it.
        if (measureDc_ && font) SelectObject(measureDc_.get(), font.get());
        font_ = std::move(font);
        fontDpi_ = dpi;
    }
    return form_.overlay([this](std::string_view text) { return measure(text); });
}

TextSize SelectionPainter::measure(std::string_view text) const {
    const std::wstring wide = widen(text);
    SIZE size{};
    if (measureDc_) GetTextExtentPoint32W(measureDc_.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
    return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

void SelectionPainter::overlayChanged() {
    if (IsWindowVisible(window_) == FALSE) return;
    const Overlay next = current();
    // One paint per group of nearby pieces, each shown on its own. Under Wine a window's
    // drawing reaches the display as one rectangle around all that was drawn since it was last
    // shown, and only when its thread waits: both sides of a large frame in one go would send
    // the whole frame (up to 33 MB at 4K). A wait of no time after each group shows that group
    // alone; on Windows it returns at once and changes nothing.
    const long long slack = 64LL * 64;
    std::vector<Box> changed = ChangedBoxes(shown_, next);
    for (const Box& box : form_.takeMarkChanges()) changed.push_back(box);
    for (const Box& box : GroupBoxes(std::move(changed), slack)) {
        const RECT r = rectOf(box);
        InvalidateRect(window_, &r, FALSE);
        UpdateWindow(window_);
        MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
    }
}

void SelectionPainter::paint() {
    RECT client{};
    GetClientRect(window_, &client);
    const std::vector<RECT> rects = updateRects(window_, client);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    const Overlay o = current();
    const UniqueMemoryDc picture(CreateCompatibleDC(dc));
    const UniqueMemoryDc buffer(CreateCompatibleDC(dc));
    HBITMAP frozen = BitmapOf(form_.Image1);
    if (picture && buffer) {
        std::optional<SelectedObject> pictureSelected;
        if (frozen != nullptr) pictureSelected.emplace(picture.get(), frozen);
        const SelectedObject fontSelected(buffer.get(), font_ ? font_.get() : GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(buffer.get(), TRANSPARENT);
        SetStretchBltMode(buffer.get(), COLORONCOLOR);
        for (const RECT& r : rects) {
            // A buffer of this piece's size: one as wide as the widest piece and as tall as the
            // tallest would be the whole frame for a frame's two sides (megabytes at 4K).
            const UniqueBitmap bufferBitmap(CreateCompatibleBitmap(dc, r.right - r.left, r.bottom - r.top));
            if (!bufferBitmap) continue;
            const SelectedObject bufferSelected(buffer.get(), bufferBitmap.get());
            // Drawn in window coordinates, then copied out in one go.
            SetViewportOrgEx(buffer.get(), -r.left, -r.top, nullptr);
            paintRect(buffer.get(), frozen != nullptr ? picture.get() : nullptr, r, o);
            SetViewportOrgEx(buffer.get(), 0, 0, nullptr);
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, buffer.get(), 0, 0, SRCCOPY);
        }
    }
    EndPaint(window_, &ps);
    shown_ = o;
}

void SelectionPainter::paintRect(HDC buffer, HDC picture, const RECT& r, const Overlay& o) const {
    const PictureView view = form_.Image1.view();
    const Box area{r.left, r.top, r.right - r.left, r.bottom - r.top};
    const Box pictureBox{0, 0, view.width, view.height};
    if (picture == nullptr || r.left < 0 || r.top < 0 || r.right > view.width || r.bottom > view.height)
        fill(buffer, area, Dark);  // where the picture does not reach
    // Outside the frame the frozen picture, darkened while marks are made; inside it the
    // picture with the marks once there are any.
    const PictureView dimmed = form_.dimmedPicture();
    const PictureView marked = form_.markedPicture();
    const bool dim = o.dimmed && o.frameShown && !dimmed.empty();
    const Box frameBox{o.frame.left, o.frame.top, o.frame.width, o.frame.height};
    const auto blitFrozen = [&](const Box& b) {
        const Box part = Intersection(b, pictureBox);
        if (picture != nullptr && !part.empty())
            BitBlt(buffer, part.left, part.top, part.width, part.height, picture, part.left, part.top, SRCCOPY);
    };
    if (dim)
        drawPart(buffer, dimmed, area);
    else
        blitFrozen(area);
    if (o.frameShown && (dim || !marked.empty())) {
        const Box inside = Intersection(area, frameBox);
        if (!marked.empty())
            drawPart(buffer, marked, inside);
        else
            blitFrozen(inside);
    }

    if (o.frameShown) {
        const Box f{o.frame.left, o.frame.top, o.frame.width, o.frame.height};
        outline(buffer, grown(f, 2), Dark);
        outline(buffer, grown(f, 1), Light);
        for (const Box& h : o.handles) {
            if (!touches(h, r)) continue;
            fill(buffer, h, Light);
            outline(buffer, h, Dark);
        }
    }
    if (o.readoutShown && touches(o.readout, r))
        drawTextBox(buffer, o.readout, o.readoutLines, o.metrics.padding, o.lineHeight);
    if (o.hintShown && touches(o.hint, r))
        drawTextBox(buffer, o.hint, {o.hintText}, 2 * o.metrics.padding, o.lineHeight);
    if (o.loupeShown && touches(o.loupe, r)) drawLoupe(buffer, picture, o);
    if (o.caretShown && touches(o.caret, r)) fill(buffer, o.caret, colorRef(o.color));
    if (o.toolbarShown && touches(o.toolbar.bar, r)) drawToolbar(buffer, o);
    if (o.tipShown && touches(o.tip, r)) drawTextBox(buffer, o.tip, {o.tipText}, o.metrics.padding, o.lineHeight);
}

void SelectionPainter::drawToolbar(HDC buffer, const Overlay& o) const {
    fill(buffer, o.toolbar.bar, Panel);
    outline(buffer, o.toolbar.bar, PanelEdge);
    for (int i = 0; i < ToolbarButtons; ++i) {
        const Box& b = o.toolbar.buttons[static_cast<std::size_t>(i)];
        if (i == ColorButton) {
            fill(buffer, grown(b, -2), colorRef(o.color));
        } else {
            const MarkTool tool = ToolKeys[static_cast<std::size_t>(i)].tool;
            if (tool == o.tool) fill(buffer, b, Chosen);
            drawGlyph(buffer, tool, b);
        }
        if (i == o.hoveredButton || (i != ColorButton && ToolKeys[static_cast<std::size_t>(i)].tool == o.tool))
            outline(buffer, b, Light);
    }
}

void SelectionPainter::drawTextBox(HDC buffer, const Box& box, const std::vector<std::string>& lines, int indent,
                                   int lineHeight) const {
    fill(buffer, box, Panel);
    outline(buffer, box, PanelEdge);
    SetTextColor(buffer, Light);
    const int padding = (box.height - static_cast<int>(lines.size()) * lineHeight) / 2;
    int y = box.top + padding;
    for (const std::string& line : lines) {
        const std::wstring wide = widen(line);
        TextOutW(buffer, box.left + indent, y, wide.c_str(), static_cast<int>(wide.size()));
        y += lineHeight;
    }
}

void SelectionPainter::drawLoupe(HDC buffer, HDC picture, const Overlay& o) const {
    const int cell = o.metrics.loupeCell;
    const Box& grid = o.loupeGrid;
    fill(buffer, o.loupe, Panel);
    outline(buffer, o.loupe, PanelEdge);
    // The picture's pixels around the pointer, each a square; outside the picture stays dark.
    const PictureView view = form_.Image1.view();
    const int half = LoupePixels / 2;
    const int x0 = std::max(0, o.loupeX - half);
    const int y0 = std::max(0, o.loupeY - half);
    const int x1 = std::min(view.width, o.loupeX + half + 1);
    const int y1 = std::min(view.height, o.loupeY + half + 1);
    if (picture != nullptr && x1 > x0 && y1 > y0) {
        StretchBlt(buffer, grid.left + (x0 - (o.loupeX - half)) * cell, grid.top + (y0 - (o.loupeY - half)) * cell,
                   (x1 - x0) * cell, (y1 - y0) * cell, picture, x0, y0, x1 - x0, y1 - y0, SRCCOPY);
    }
    for (int i = 1; i < LoupePixels; ++i) {
        fill(buffer, {grid.left + i * cell, grid.top, 1, grid.height}, GridLine);
        fill(buffer, {grid.left, grid.top + i * cell, grid.width, 1}, GridLine);
    }
    // The centre pixel: a light square in a dark one, seen on any colour.
    const Box centre{grid.left + half * cell, grid.top + half * cell, cell + 1, cell + 1};
    outline(buffer, grown(centre, 1), Dark);
    outline(buffer, centre, Light);
    const Box text{o.loupe.left, grid.bottom() + 1, o.loupe.width, o.loupe.bottom() - grid.bottom() - 1};
    SetTextColor(buffer, Light);
    int y = text.top + (text.height - 2 * o.lineHeight) / 2;
    for (const std::string& line : o.loupeLines) {
        const std::wstring wide = widen(line);
        TextOutW(buffer, o.loupe.left + o.metrics.padding, y, wide.c_str(), static_cast<int>(wide.size()));
        y += o.lineHeight;
    }
}

}  // namespace pixmerle::win32
