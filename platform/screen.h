#pragma once

namespace pixmerle {

class Screen {
public:
    virtual ~Screen() = default;
    // Primary display size in physical pixels, read afresh at every call.
    [[nodiscard]] virtual int width() = 0;
    [[nodiscard]] virtual int height() = 0;
};

}  // namespace pixmerle
