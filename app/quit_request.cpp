// The quit another program asks for (app/win32/main_window_binding.cpp receives it).
#include "app/main_form.h"
#include "capture/selection_form.h"

namespace pixmerle {

void TForm2::QuitOnRequest() {
    // With the selection open, a close ends the program without saving or removing the icon.
    if (selection_ != nullptr && selection_->visible()) selection_->close();
    hide();
    quitRequested_ = true;
    close();
}

}  // namespace pixmerle
