// The foreground for a window opened by a polled key (the selection window): the key went to
// another program, so the system's foreground lock may refuse a plain SetForegroundWindow.
// The documented rule lets the process that received the last input event take the foreground;
// an input of our own that does nothing (a mouse input without movement or buttons) makes us
// that process. It neither moves the pointer nor presses anything in another program, unlike a
// synthesised Alt press (which opens menus and mixes with the held Ctrl), and needs neither
// AttachThreadInput (which ties our input state to a possibly hung thread) nor a change of the
// system-wide lock time-out. Refused as well (an elevated program in the foreground hides
// input from us), the window stays topmost and its keys are read without the foreground.
#include <windows.h>

#include "platform/win32/win32_platform.h"

namespace pixmerle::win32 {

bool Win32Foreground::bringToForeground(WindowId id) {
    const HWND window = toHwnd(id);
    if (GetForegroundWindow() == window) return true;
    if (SetForegroundWindow(window) != FALSE && GetForegroundWindow() == window) return true;
    INPUT nothing{};
    nothing.type = INPUT_MOUSE;  // dx = dy = 0, no flags: no movement, no button
    SendInput(1, &nothing, sizeof nothing);
    SetForegroundWindow(window);
    return GetForegroundWindow() == window;
}

}  // namespace pixmerle::win32
