#pragma once
// Where a control's window lies. Group boxes are drawn as frames beside their controls: a
// control's window sits in the window of its first parent that is no group box, offset by the
// places of the group boxes between, and is shown only while each of them is.
#include <windows.h>

#include "ui/control.h"

namespace pixmerle::win32 {

// What lies between a control and the window it sits in: the one walk up through the group
// boxes around it (the parents whose kind flattens its children).
struct GroupBoxWalk {
    int left = 0;  // the group boxes' offset, design pixels
    int top = 0;
    bool shown = true;                  // every group box on the way is visible
    const ui::Control* host = nullptr;  // the first parent that is no group box; nullptr: none
};
[[nodiscard]] GroupBoxWalk WalkUpGroupBoxes(const ui::Control& control);

// The control whose window holds the control's window: past the group boxes, and past a tab
// control, whose pages sit beside it. nullptr: the form's window.
[[nodiscard]] const ui::Control* WindowHostOf(const ui::Control& control);

// The design place offset by the group boxes around it, at `dpi`; `extraHeight` design pixels below.
[[nodiscard]] RECT PlaceInParent(const ui::Control& control, int dpi, int extraHeight = 0);

}  // namespace pixmerle::win32
