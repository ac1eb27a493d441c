#pragma once
// Which window a form's window brings to the front.
#include <windows.h>

namespace pixmerle::win32 {

// The window itself, or while a modal dialog of its own disables it, that dialog: brought over
// its dialog, the disabled window took the foreground and what the user typed next was lost.
HWND FrontWindowOf(HWND window);

}  // namespace pixmerle::win32
