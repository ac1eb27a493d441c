#pragma once
// The pointer over a control's window, turned into the control's mouse events: one dispatch
// for the binding's own windows (forms, containers) and for the system's controls.
#include <windows.h>

#include "ui/click_tracker.h"
#include "ui/control.h"

namespace pixmerle::win32 {

// Whether a system control's window must pass its pointer messages to the model (the binding's
// own windows always do).
bool WantsPointer(const ui::Control& control);

// The messages DispatchPointer acts on: buttons, moves, the pointer's shape, leaving, the
// context menu.
bool IsPointerMessage(UINT message);

// One message of the control's window. `clicks` is given for the binding's own windows, which
// make their clicks and double-clicks from the button messages; a system control (nullptr)
// reports its clicks through its notifications, and its double-click message is one more
// press. True when the message is handled, with its result; otherwise the window's own
// procedure runs as well.
bool DispatchPointer(ui::Control& control, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     ui::ClickTracker* clicks, LRESULT& result);

}  // namespace pixmerle::win32
