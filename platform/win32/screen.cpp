// Monitor queries of the screen interface.
#include "platform/win32/win32_platform.h"

namespace pixmerle::win32 {

ScreenRect Win32Screen::primaryWorkArea() {
    RECT r{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return {r.left, r.top, r.right, r.bottom};
}

bool Win32Screen::inSomeWorkArea(const ScreenRect& rect) {
    const RECT wanted{rect.left, rect.top, rect.right, rect.bottom};
    // The monitor with the largest share of the rectangle, none when it touches no monitor.
    const HMONITOR monitor = MonitorFromRect(&wanted, MONITOR_DEFAULTTONULL);
    if (monitor == nullptr) return false;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info) == FALSE) return false;
    RECT shared{};
    return IntersectRect(&shared, &wanted, &info.rcWork) != FALSE;
}

}  // namespace pixmerle::win32
