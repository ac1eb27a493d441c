#pragma once
#include <cstdint>

namespace pixmerle {

// A window handle as portable code sees it (an HWND on Windows).
using WindowId = std::uintptr_t;

}  // namespace pixmerle
