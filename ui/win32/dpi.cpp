/*
 * Finds a monitor's DPI and sizes a window frame for it, using per-monitor functions looked up by
 * name and falling back to the system-wide ones when the lookup or the call fails.
 */
#include "ui/win32/dpi.h"

#include "platform/win32/handles.h"

namespace pixmerle::win32 {

namespace {

template <class Function>
Function lookUp(const wchar_t* module, const char* name) {
    // user32 is always loaded; shcore only from Windows 8.1 on, by its system name.
    HMODULE handle = GetModuleHandleW(module);
    if (handle == nullptr) handle = LoadLibraryExW(module, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return handle == nullptr ? nullptr
                             : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle, name)));
}

using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

int systemDpi() {
    const WindowDc screen(nullptr);
    const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
    return dpi > 0 ? dpi : 96;
}

}  // namespace

int MonitorDpiAt(POINT point) {
    // Looked up once, on the first call; a null result is kept as well.
    static const auto getDpiForMonitor = lookUp<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
    UINT x = 0;
    UINT y = 0;
    // A point outside every monitor counts as on the primary one, so there is a monitor to ask.
    const HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTOPRIMARY);
    // 0: MDT_EFFECTIVE_DPI, the DPI the user chose for that monitor.
    if (getDpiForMonitor != nullptr && SUCCEEDED(getDpiForMonitor(monitor, 0, &x, &y)) && y > 0)
        return static_cast<int>(y);
    return systemDpi();
}

// rect goes in as the wanted client area and comes out as the whole window's, for a window without
// a menu.
void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi) {
    static const auto adjust = lookUp<AdjustWindowRectExForDpiFn>(L"user32.dll", "AdjustWindowRectExForDpi");
    if (adjust != nullptr && adjust(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi)) != FALSE) return;
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

}  // namespace pixmerle::win32
