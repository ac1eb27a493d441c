#pragma once
// Where the main window stands on the screen (app/window_layout.cpp).
#include "platform/screen.h"
#include "ui/form.h"

namespace pixmerle {

// The window in the middle of the primary screen; integer division truncates toward zero.
void CentreOnScreen(ui::Form& form, Screen& screen);
// A window wholly outside every monitor's work area is centred on the primary one; one partly
// on a monitor's work area is moved wholly onto it.
void BringIntoReach(ui::Form& form, Screen& screen);

}  // namespace pixmerle
