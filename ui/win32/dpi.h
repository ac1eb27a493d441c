#pragma once
// The DPI of a window's monitor. The per-monitor functions came with Windows 8.1 and 10: they
// are looked up at run time, and where they are missing the system DPI serves (one DPI for
// every monitor, as on those systems).
#include <windows.h>

namespace pixmerle::win32 {

// Design pixels (96 DPI) at `dpi`.
[[nodiscard]] inline int ScaledToDpi(int designPixels, int dpi) { return MulDiv(designPixels, dpi, 96); }
// The DPI of the monitor that holds the point.
[[nodiscard]] int MonitorDpiAt(POINT point);
// AdjustWindowRectEx with the frame metrics of `dpi`.
void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi);

}  // namespace pixmerle::win32
