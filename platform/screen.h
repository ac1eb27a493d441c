#pragma once
#include "platform/types.h"

namespace pixmerle {

class Screen {
public:
    virtual ~Screen() = default;
    // Primary display size in physical pixels, read afresh at every call.
    [[nodiscard]] virtual int width() = 0;
    [[nodiscard]] virtual int height() = 0;
    // Size of the work area (SPI_GETWORKAREA); its origin is not needed.
    [[nodiscard]] virtual PixelSize workArea() = 0;
    // Outer minus client size of a sizeable window with a caption bar.
    [[nodiscard]] virtual PixelSize sizeableFrame() = 0;
};

}  // namespace pixmerle
