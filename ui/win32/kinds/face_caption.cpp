/*
 * Draws a caption over a face its adapter has already painted, in the rectangle passed to it.
 */
#include "ui/win32/kinds/face_caption.h"

#include <string>

#include "platform/win32/handles.h"
#include "platform/win32/text.h"
#include "ui/colors.h"
#include "ui/win32/color_ref.h"
#include "ui/win32/kind_context.h"

namespace pixmerle::win32 {

void PaintFaceCaption(KindContext& context, HDC dc, RECT rc, const ui::Control& control) {
    if (control.caption().empty()) return;
    const SelectedObject font(dc, context.fontOf(control));
    SetBkMode(dc, TRANSPARENT);
    // A negative font colour falls back to the system's window-text colour, passed as its index
    // tagged with SystemBit.
    const long color = control.font().color >= 0 ? control.font().color : ui::color::SystemBit | COLOR_WINDOWTEXT;
    SetTextColor(dc, ColorRef(color));
    const std::wstring text = widen(control.caption());
    // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX shows an ampersand as
    // typed.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rc,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace pixmerle::win32
