#pragma once
// A model colour as GDI takes it: 0x00BBGGRR, or a system colour by its index.
#include <windows.h>

#include "ui/colors.h"

namespace pixmerle::win32 {

inline COLORREF ColorRef(long color) {
    return (color & ui::color::SystemBit) != 0 ? GetSysColor(static_cast<int>(color & 0xFF))
                                               : static_cast<COLORREF>(color);
}

}  // namespace pixmerle::win32
