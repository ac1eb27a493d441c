#pragma once
// The caption the binding draws on a panel or picture: centred on one line, clipped, in the
// control's font and colour.
#include <windows.h>

#include "ui/control.h"

namespace pixmerle::win32 {

class FormBinding;

void PaintFaceCaption(FormBinding& binding, HDC dc, RECT rc, const ui::Control& control);

}  // namespace pixmerle::win32
