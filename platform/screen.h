#pragma once
#include <optional>

#include "platform/types.h"

namespace pixmerle {

// A point in screen coordinates (physical pixels).
struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// A rectangle in screen coordinates (physical pixels), right and bottom exclusive.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const ScreenRect&) const = default;
};

class Screen {
public:
    virtual ~Screen() = default;
    // Primary display size in physical pixels, read afresh at every call.
    [[nodiscard]] virtual int width() = 0;
    [[nodiscard]] virtual int height() = 0;
    // Size of the work area (SPI_GETWORKAREA); its origin is not needed.
    [[nodiscard]] virtual PixelSize workArea() = 0;
    // The primary monitor's work area with its origin.
    [[nodiscard]] virtual ScreenRect primaryWorkArea() = 0;
    // The work area of the monitor that shows the largest part of the rectangle; none when no
    // monitor shows any of it.
    [[nodiscard]] virtual std::optional<ScreenRect> workAreaOf(const ScreenRect& rect) = 0;
    // Where the pointer is.
    [[nodiscard]] virtual ScreenPoint cursorPosition() = 0;
    // Outer minus client size of a sizeable window with a caption bar.
    [[nodiscard]] virtual PixelSize sizeableFrame() = 0;
};

}  // namespace pixmerle
