#pragma once
// The caption the binding draws on a panel or picture: centred on one line, clipped, in the
// control's font and colour.
#include <windows.h>

#include "ui/control.h"

namespace pixmerle::win32 {

class KindContext;

void PaintFaceCaption(KindContext& context, HDC dc, RECT rc, const ui::Control& control);

}  // namespace pixmerle::win32
