#pragma once
// Text that enters an edit field without being typed goes through the field's key filter too.
#include <windows.h>

#include "ui/controls.h"

namespace pixmerle::win32 {

// For WM_PASTE and EM_REPLACESEL of a field with a key filter: when the filter drops a
// character, replaces the selection with what is left and returns true with the message's
// result; otherwise returns false and the edit control handles the message as usual.
// (A standard edit control takes no dropped text, and WM_SETTEXT is the program's own way.)
bool FilterEnteredText(HWND window, ui::Edit& edit, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace pixmerle::win32
