#include "capture/win32/selection_viewer_binding.h"

#include "platform/win32/dib_header.h"

#include <algorithm>
#include <cstring>

namespace pixmerle::win32 {

namespace {

DibHeader headerOf(const PictureView& picture) {
    return MakeDibHeader(picture.width, picture.height, picture.bitsPerPixel, picture.masks565, picture.palette);
}

HCURSOR systemCursor(FrameCursor cursor) {
    switch (cursor) {
        case FrameCursor::SizeAll: return LoadCursorW(nullptr, IDC_SIZEALL);
        case FrameCursor::SizeNWSE: return LoadCursorW(nullptr, IDC_SIZENWSE);
        case FrameCursor::SizeNESW: return LoadCursorW(nullptr, IDC_SIZENESW);
        case FrameCursor::SizeNS: return LoadCursorW(nullptr, IDC_SIZENS);
        case FrameCursor::SizeWE: return LoadCursorW(nullptr, IDC_SIZEWE);
        case FrameCursor::Crosshair: break;
    }
    return LoadCursorW(nullptr, IDC_CROSS);
}

void setCursorAtPointer(const TForm3& form) {
    POINT p{};
    GetCursorPos(&p);
    SetCursor(systemCursor(form.cursorAt(p.x, p.y)));
}

// The raised etched look: a shadow outline, then a highlight outline one pixel up and left.
void paintFrame(HDC dc, const Frame& f) {
    const RECT shadow{f.left + 1, f.top + 1, f.left + f.width, f.top + f.height};
    const RECT highlight{f.left, f.top, f.left + f.width - 1, f.top + f.height - 1};
    FrameRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));
    FrameRect(dc, &highlight, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
}

}  // namespace

void DrawPicture(HDC dc, const PictureView& picture, int left, int top, int width, int height) {
    if (picture.empty() || width <= 0 || height <= 0) return;
    const DibHeader info = headerOf(picture);
    const auto* bitmapInfo = reinterpret_cast<const BITMAPINFO*>(&info);
    if (width == picture.width && height == picture.height) {
        SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                          static_cast<UINT>(picture.height), picture.bits, bitmapInfo, DIB_RGB_COLORS);
        return;
    }
    const int previous = SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, left, top, width, height, 0, 0, picture.width, picture.height, picture.bits, bitmapInfo,
                  DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, previous);
}

void BindSelectionWindow(TForm3& form, FormBinding& binding) {
    binding.onPaint = [&form](ui::Control& control, HDC dc, const RECT&) {
        if (&control != &form) return;
        const PictureView picture = form.Image1.view();
        DrawPicture(dc, picture, 0, 0, picture.width, picture.height);
        if (form.Bevel1().visible) paintFrame(dc, form.Bevel1());
    };
    binding.onMessage = [&form, window = binding.hwnd()](UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
        switch (message) {
            case WM_SETCURSOR:
                if (LOWORD(lParam) != HTCLIENT) return false;
                setCursorAtPointer(form);
                result = TRUE;
                return true;
            case WM_LBUTTONDOWN:
                // Keeps the release when the pointer leaves the window (other monitors).
                SetCapture(window);
                return false;
            case WM_LBUTTONUP:
                if (GetCapture() == window) ReleaseCapture();
                return false;
            default:
                return false;
        }
    };
}

void SelectionAppMessage(TForm3& form, const MSG& message) {
    form.AppMessage(message.message);
    // WM_SETCURSOR came before this move was classified: show the new cursor now.
    if (message.message == WM_MOUSEMOVE && form.visible() && message.hwnd == reinterpret_cast<HWND>(form.handle()))
        setCursorAtPointer(form);
}

void BindViewer(TForm1& form, FormBinding& binding) {
    binding.onPaint = [&form](ui::Control& control, HDC dc, const RECT&) {
        if (&control != &form || !form.imageShown()) return;
        const DrawRect r = form.imageRect();
        DrawPicture(dc, form.Image1.view(), r.left, r.top, r.width, r.height);
    };
    binding.onMessage = [window = binding.hwnd()](UINT message, WPARAM, LPARAM, LRESULT&) {
        // The picture is centred: a new size moves all of it.
        if (message == WM_SIZE) InvalidateRect(window, nullptr, FALSE);
        return false;
    };
}

}  // namespace pixmerle::win32
