#pragma once
// Texts that fit: labels, check boxes and radio buttons grow to the width their caption needs
// in the font the system draws it with, which may be wider than the one the layout was made in.
#include <windows.h>

#include <string>

namespace pixmerle::win32 {

// The size `text` needs on one line, drawn in `font`: its advance, or as far as its ink
// reaches when a glyph overhangs it.
SIZE TextSize(HWND window, HFONT font, const std::string& text);

// The client size a check box or radio button needs to show its caption whole, drawn in
// `font`: the box before the text, the text on one line, the focus rectangle after it.
SIZE BoxedTextSize(HWND window, HFONT font, const std::string& text, int dpi);

// The place widened to hold `size`, never narrowed: the system's font may be wider than the
// layout's, and a text is never cut.
RECT WidenedTo(RECT place, SIZE size);

// Narrower tab padding, so that the four page tabs fit side by side in Russian at 96 DPI too
// (the system's padding does not grow with the DPI, the texts do).
void FitTabs(HWND tabControl, int dpi);

}  // namespace pixmerle::win32
