#pragma once
// The dialog keys of a bound form, taken from the message loop before dispatch: Tab and
// Shift + Tab through the controls, arrows within a radio group, Ctrl + Tab and
// Ctrl + Shift + Tab through the pages, Esc for the Cancel button, Space and Enter on a
// tab-stop panel. Everything else stays with the controls.
#include <windows.h>

#include "ui/controls.h"
#include "ui/win32/form_binding.h"

namespace pixmerle::win32 {

class KeyboardNavigation {
public:
    KeyboardNavigation(FormBinding& binding, ui::Form& form);
    // True when the message was a navigation key of the form and has been handled.
    bool handle(const MSG& message);

private:
    void focus(ui::Control& control);
    bool tab(bool forward);
    bool turnPage(bool forward);
    bool arrow(bool forward);
    bool cancel();
    bool activatePanel();

    FormBinding& binding_;
    ui::Form& form_;
    ui::PageControl* pages_ = nullptr;  // the form's first page control, if it has one
};

}  // namespace pixmerle::win32
