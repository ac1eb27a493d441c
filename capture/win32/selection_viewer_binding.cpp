#include "capture/win32/selection_viewer_binding.h"

#include "capture/win32/selection_painter.h"
#include "platform/win32/dib_header.h"

#include <algorithm>
#include <cstring>
#include <memory>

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
        case FrameCursor::Arrow: return LoadCursorW(nullptr, IDC_ARROW);
        case FrameCursor::IBeam: return LoadCursorW(nullptr, IDC_IBEAM);
        case FrameCursor::Crosshair: break;
    }
    return LoadCursorW(nullptr, IDC_CROSS);
}

void setCursorAtPointer(const TForm3& form) {
    POINT p{};
    GetCursorPos(&p);
    SetCursor(systemCursor(form.cursorAt(p.x, p.y)));
}

// Not in the headers for the Windows version the program is built for.
constexpr UINT DpiChangedMessage = 0x02E0;  // WM_DPICHANGED

void selectionAppMessage(TForm3& form, const MSG& message) {
    form.AppMessage(message.message, ScreenPoint{message.pt.x, message.pt.y});
    // WM_SETCURSOR came before this move was classified: show the new cursor now.
    if (message.message == WM_MOUSEMOVE && form.visible() && message.hwnd == reinterpret_cast<HWND>(form.handle()))
        setCursorAtPointer(form);
}

// Every message that any loop of the thread takes from the queue reaches the selection before
// it is dispatched: the modal loop of a box or dialog too, which never passes the program's own
// loop (the selection then opened but took no frame).
class QueueHook {
public:
    explicit QueueHook(TForm3& form) : hook_(SetWindowsHookExW(WH_GETMESSAGE, proc, nullptr, GetCurrentThreadId())) {
        form_ = &form;
    }
    ~QueueHook() {
        if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
        form_ = nullptr;
    }
    QueueHook(const QueueHook&) = delete;
    QueueHook& operator=(const QueueHook&) = delete;

private:
    static LRESULT CALLBACK proc(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HC_ACTION && wParam == PM_REMOVE && form_ != nullptr)
            selectionAppMessage(*form_, *reinterpret_cast<const MSG*>(lParam));
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static thread_local TForm3* form_;
    HHOOK hook_;
};

thread_local TForm3* QueueHook::form_ = nullptr;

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
    auto painter = std::make_shared<SelectionPainter>(form, binding.hwnd());
    form.onOverlayChanged = [painter] { painter->overlayChanged(); };
    auto mouse = std::make_shared<QueueHook>(form);
    auto highSurrogate = std::make_shared<wchar_t>(0);  // the first half of a character beyond the BMP
    binding.onMessage = [&form, painter, mouse, highSurrogate, window = binding.hwnd()](
                            UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        switch (message) {
            case WM_PAINT:
                painter->paint();
                result = 0;
                return true;
            case WM_KEYDOWN:
                // Reaches the window only while it has the keyboard.
                if (!form.KeyDown(static_cast<int>(wParam), GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0))
                    return false;
                setCursorAtPointer(form);  // the frame may have moved under the pointer
                result = 0;
                return true;
            case WM_CHAR: {
                const auto unit = static_cast<wchar_t>(wParam);
                if (unit >= 0xD800 && unit < 0xDC00) {
                    *highSurrogate = unit;
                } else if (unit >= 0xDC00 && unit < 0xE000) {
                    if (*highSurrogate != 0)
                        form.CharTyped(0x10000 + ((static_cast<char32_t>(*highSurrogate) - 0xD800) << 10U) +
                                       (static_cast<char32_t>(unit) - 0xDC00));
                    *highSurrogate = 0;
                } else {
                    form.CharTyped(static_cast<char32_t>(unit));
                }
                result = 0;
                return true;
            }
            case DpiChangedMessage:
                // Handles, readout, loupe and hint are measured again at the next paint.
                painter->dpiChanged(HIWORD(wParam));
                return false;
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
            default: return false;
        }
    };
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
