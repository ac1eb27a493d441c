#pragma once
// Fonts given in points, made for a device of a given logical resolution.
#include <windows.h>

#include <string>

#include "platform/win32/handles.h"

namespace pixmerle::win32 {

struct PointFont {
    std::wstring face;
    int points = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// The interface's font: Tahoma 8, close to the metrics the layout was made with, and it carries
// Cyrillic. Its face serves the drawn pictures and the selection window's texts as well.
inline const PointFont InterfaceFont{L"Tahoma", 8};

// The character height is the point size at `dpi`; the character set is the default one.
UniqueFont CreatePointFont(const PointFont& font, int dpi);
// The screen's logical resolution (LOGPIXELSY).
int ScreenDpi();

}  // namespace pixmerle::win32
