// Monitor queries of the screen interface.
#include "platform/win32/win32_platform.h"

namespace pixmerle::win32 {

ScreenRect Win32Screen::primaryWorkArea() {
    RECT r{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return {r.left, r.top, r.right, r.bottom};
}

std::optional<ScreenRect> Win32Screen::workAreaOf(const ScreenRect& rect) {
    const RECT wanted{rect.left, rect.top, rect.right, rect.bottom};
    // The monitor with the largest share of the rectangle, none when it touches no monitor.
    const HMONITOR monitor = MonitorFromRect(&wanted, MONITOR_DEFAULTTONULL);
    if (monitor == nullptr) return std::nullopt;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info) == FALSE) return std::nullopt;
    return ScreenRect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

}  // namespace pixmerle::win32
