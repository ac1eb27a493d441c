#pragma once
// The Win32 side of a pinned picture: its painting, the drag, the wheel, its keys and its
// context menu.
#include <windows.h>

#include "capture/pin_form.h"
#include "ui/win32/form_binding.h"

namespace pixmerle::win32 {

// The picture as the pin's zoom has it, from the binding's one memory bitmap; the mouse and
// keys to the pin.
void BindPin(PinForm& pin, FormBinding& binding);

}  // namespace pixmerle::win32
