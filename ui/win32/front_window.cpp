/*
 * Picks an enabled window itself, and a disabled one's last active popup only while that popup is
 * visible.
 */
#include "ui/win32/front_window.h"

namespace pixmerle::win32 {

HWND FrontWindowOf(HWND window) {
    if (IsWindowEnabled(window) != FALSE) return window;
    HWND popup = GetLastActivePopup(window);
    return popup != nullptr && IsWindowVisible(popup) != FALSE ? popup : window;
}

}  // namespace pixmerle::win32
