/*
 * Finds the colour a control sits on and supplies the brush and device context settings to paint
 * it with.
 */
#include "ui/win32/background_brushes.h"

#include "ui/colors.h"
#include "ui/win32/color_ref.h"
#include "ui/win32/control_geometry.h"

namespace pixmerle::win32 {

long BackgroundOf(const ui::Control* control) {
    for (const ui::Control* c = control; c != nullptr; c = c->parent())
        if (c->color() != -1) return c->color();
    return ui::color::ButtonFace;
}

HBRUSH BackgroundBrushes::brushFor(long color) {
    // The low byte is the system colour's index; that brush belongs to the system, so it stays out
    // of brushes_, which owns the others.
    if ((color & ui::color::SystemBit) != 0) return GetSysColorBrush(static_cast<int>(color & 0xFF));
    auto& brush = brushes_[color];
    if (!brush) brush.reset(CreateSolidBrush(static_cast<COLORREF>(color)));
    return brush.get();
}

HBRUSH BackgroundBrushes::colorStatic(HDC dc, const ui::Control* control, const ui::Control& form) {
    const ui::Control* base = control != nullptr ? WalkUpGroupBoxes(*control).host : &form;
    const long color = BackgroundOf(base);
    SetBkMode(dc, TRANSPARENT);
    // A negative font colour leaves the DC's text colour as it is.
    if (control != nullptr && control->font().color >= 0) SetTextColor(dc, ColorRef(control->font().color));
    SetBkColor(dc, ColorRef(color));
    return brushFor(color);
}

}  // namespace pixmerle::win32
