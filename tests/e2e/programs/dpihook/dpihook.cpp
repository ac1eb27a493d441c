// pixdpihook.dll: a WH_GETMESSAGE hook that pixdriver sets on the program's GUI thread. On the
// marker message it sends WM_DPICHANGED from inside that thread, as Windows does when a window
// moves to a monitor of another DPI (Wine gives every monitor one DPI and never sends it). The
// suggested rectangle is the window's own, its size scaled from the old DPI to the new one.
// Once handled, the window's property "PixdriverDpi" holds the new DPI.
#include <windows.h>

namespace {
constexpr const wchar_t* MarkerName = L"PixdriverDpiChange";  // wParam: new DPI, lParam: old DPI
constexpr const wchar_t* DoneProperty = L"PixdriverDpi";
}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK PixdriverGetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT marker = RegisterWindowMessageW(MarkerName);
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message != nullptr && message->message == marker) {
        const auto dpi = static_cast<int>(message->wParam);
        const auto old = static_cast<int>(message->lParam);
        HWND window = message->hwnd;
        RECT r{};
        GetWindowRect(window, &r);
        RECT suggested{r.left, r.top, r.left + MulDiv(r.right - r.left, dpi, old),
                       r.top + MulDiv(r.bottom - r.top, dpi, old)};
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        SetPropW(window, DoneProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(dpi)));
        message->message = WM_NULL;  // nobody else sees the marker
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
