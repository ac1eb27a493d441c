#pragma once
#include <cstdint>

namespace pixmerle {

// A window handle as portable code sees it (an HWND on Windows).
using WindowId = std::uintptr_t;

// A width and height in physical pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

}  // namespace pixmerle
