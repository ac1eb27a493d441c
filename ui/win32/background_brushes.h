#pragma once
// The colours a bound form is painted in: what each control sits on, and the brushes for them.
#include <windows.h>

#include <unordered_map>

#include "platform/win32/handles.h"
#include "ui/control.h"

namespace pixmerle::win32 {

// The colour of the first of the control and its parents that has one; the button face else.
[[nodiscard]] long BackgroundOf(const ui::Control* control);

class BackgroundBrushes {
public:
    // A solid brush of the colour, made once; a system colour is the system's brush.
    HBRUSH brushFor(long color);
    // WM_CTLCOLORSTATIC and WM_CTLCOLORBTN of a control's window (nullptr: a window of no
    // control): the control's background is what it sits on, the colour of the window it lies
    // in, under `form` when it is none; its text colour is its font's.
    HBRUSH colorStatic(HDC dc, const ui::Control* control, const ui::Control& form);

private:
    std::unordered_map<long, UniqueBrush> brushes_;
};

}  // namespace pixmerle::win32
