#include "capture/win32/pin_binding.h"

#include <windowsx.h>

#include "platform/win32/dib_header.h"

namespace pixmerle::win32 {

namespace {

// Real size pixel for pixel; smaller with halftone, so text stays readable; larger with each
// pixel a block, so a zoomed pin shows the pixels as they are.
void drawPin(HDC dc, const PinForm& pin) {
    const PictureView picture = pin.picture().view();
    const PinDrawPart part = pin.drawPart();
    if (picture.empty() || part.width <= 0 || part.height <= 0) return;
    const DibHeader info =
        MakeDibHeader(picture.width, picture.height, picture.bitsPerPixel, picture.masks565, picture.palette);
    const auto* bitmapInfo = reinterpret_cast<const BITMAPINFO*>(&info);
    // Bottom-up rows: the source rectangle is counted from the picture's last row.
    const int sourceBottom = picture.height - (part.sourceTop + part.sourceHeight);
    if (part.width == part.sourceWidth && part.height == part.sourceHeight) {
        SetDIBitsToDevice(dc, part.left, part.top, static_cast<DWORD>(part.width), static_cast<DWORD>(part.height),
                          part.sourceLeft, sourceBottom, 0, static_cast<UINT>(picture.height), picture.bits, bitmapInfo,
                          DIB_RGB_COLORS);
        return;
    }
    const bool smaller = part.width < part.sourceWidth;
    const int previous = SetStretchBltMode(dc, smaller ? HALFTONE : COLORONCOLOR);
    if (smaller) SetBrushOrgEx(dc, 0, 0, nullptr);  // as HALFTONE asks
    StretchDIBits(dc, part.left, part.top, part.width, part.height, part.sourceLeft, sourceBottom, part.sourceWidth,
                  part.sourceHeight, picture.bits, bitmapInfo, DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, previous);
}

// Where the message being handled was posted: a drag moves the window under the pointer, so
// client coordinates would be stale.
ScreenPoint messagePoint() {
    const DWORD at = GetMessagePos();
    return {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
}

}  // namespace

void BindPin(PinForm& pin, FormBinding& binding) {
    binding.onPaint = [&pin](ui::Control& control, HDC dc, const RECT&) {
        if (&control == &pin) drawPin(dc, pin);
    };
    binding.onMessage = [&pin, window = binding.hwnd()](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        result = 0;
        switch (message) {
            case WM_LBUTTONDOWN:
                SetCapture(window);
                pin.DragStart(messagePoint());
                return true;
            case WM_MOUSEMOVE:
                if (!pin.dragging()) return false;
                pin.DragTo(messagePoint());
                return true;
            case WM_LBUTTONUP:
                pin.DragEnd();
                if (GetCapture() == window) ReleaseCapture();
                return true;
            case WM_CAPTURECHANGED: pin.DragEnd(); return false;
            case WM_LBUTTONDBLCLK: pin.Run(PinCommand::Close); return true;
            case WM_MOUSEWHEEL:
                pin.MouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
                return true;
            case WM_CONTEXTMENU: {
                ScreenPoint at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                if (at.x == -1 && at.y == -1) at = {pin.left(), pin.top()};  // from the keyboard: at its corner
                pin.ContextPopup(at);
                return true;
            }
            case WM_KEYDOWN: return pin.KeyDown(static_cast<int>(wParam), GetKeyState(VK_CONTROL) < 0);
            default: return false;
        }
    };
}

}  // namespace pixmerle::win32
