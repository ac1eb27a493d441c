#pragma once
// The About page's two pictures, drawn rather than stored: they scale with the page.
#include <windows.h>

namespace pixmerle::win32 {

// The program's icon at the largest size that fits.
void PaintProgramPicture(HDC dc, const RECT& rect);
// The banner that links to the program's home page: name, version and address on a gradient.
void PaintBanner(HDC dc, const RECT& rect);

}  // namespace pixmerle::win32
