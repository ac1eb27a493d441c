#pragma once
// Texts that fit: labels, check boxes and radio buttons grow to the width their caption needs
// in the font the system draws it with, which may be wider than the one the layout was made in.
#include <windows.h>

#include "ui/control.h"

namespace pixmerle::win32 {

// Whether the control's window widens to its text (it never narrows below its design width).
bool GrowsToText(const ui::Control& control);

// The client size the control needs to show its caption whole, drawn in `font`: the text on
// one line, and for check boxes and radio buttons the box before it and the focus rectangle.
SIZE FittingSize(HWND window, HFONT font, const ui::Control& control, int dpi);

// Narrower tab padding, so that the four page tabs fit side by side in Russian at 96 DPI too
// (the system's padding does not grow with the DPI, the texts do).
void FitTabs(HWND tabControl, int dpi);

// Tells the window's font to other processes (the end-to-end driver measures texts in it; a
// font handle means nothing outside its process): the property "PixmerleFont" holds a global
// atom of "face|height|weight|italic|underline|strike-out" as LOGFONTW has them.
// The atom replaces (and frees) the window's previous one; it is returned so that its owner can
// free it even after the window is gone (a destroyed window's properties cannot be read).
ATOM PublishFont(HWND window, HFONT font);

}  // namespace pixmerle::win32
