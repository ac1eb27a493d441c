// A window's rectangles. DwmGetWindowAttribute is looked up at run time: dwmapi.dll is not on
// every system the program runs on.
#include <windows.h>

#include "platform/win32/capture.h"

namespace pixmerle::win32 {

namespace {

constexpr DWORD ExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS

using DwmGetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

DwmGetWindowAttributeFn dwmGetWindowAttribute() {
    static const DwmGetWindowAttributeFn function = [] {
        // By its full system path: never a dwmapi.dll from the current folder.
        wchar_t path[MAX_PATH] = {};
        const UINT n = GetSystemDirectoryW(path, MAX_PATH);
        if (n == 0 || n + 12 >= MAX_PATH) return DwmGetWindowAttributeFn{};
        lstrcatW(path, L"\\dwmapi.dll");
        const HMODULE dwm = LoadLibraryW(path);
        return dwm == nullptr ? nullptr
                              : reinterpret_cast<DwmGetWindowAttributeFn>(
                                    reinterpret_cast<void*>(GetProcAddress(dwm, "DwmGetWindowAttribute")));
    }();
    return function;
}

ScreenRect toScreenRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

WindowId Win32WindowFrames::foreground() { return reinterpret_cast<WindowId>(GetForegroundWindow()); }

std::optional<ScreenRect> Win32WindowFrames::visibleFrame(WindowId window) {
    const DwmGetWindowAttributeFn get = dwmGetWindowAttribute();
    RECT r{};
    if (get == nullptr || FAILED(get(reinterpret_cast<HWND>(window), ExtendedFrameBounds, &r, sizeof r)))
        return std::nullopt;
    return toScreenRect(r);
}

std::optional<ScreenRect> Win32WindowFrames::outerRect(WindowId window) {
    RECT r{};
    if (GetWindowRect(reinterpret_cast<HWND>(window), &r) == FALSE) return std::nullopt;
    return toScreenRect(r);
}

}  // namespace pixmerle::win32
