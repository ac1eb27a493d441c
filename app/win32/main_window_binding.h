#pragma once
// The Win32 side of the main window: the buttons' pictures (drawn again at a new DPI), the
// preview and the About page's pictures, the notification-area icon's messages, the shell's
// TaskbarCreated, the end of the session and the installer's quit request.
#include "ui/win32/form_binding.h"

namespace pixmerle {
class TForm2;
}

namespace pixmerle::win32 {

void BindMainWindow(TForm2& form, FormBinding& binding);

}  // namespace pixmerle::win32
