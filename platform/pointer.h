#pragma once
// The mouse pointer as the user sees it: its shape, its hot spot and where it stands.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/screen.h"

namespace pixmerle {

// A pointer's picture, whatever kind the system keeps (a monochrome AND/XOR pair, a colour
// picture with an AND mask, or one with alpha): one colour and one mask bit per pixel.
struct PointerImage {
    ScreenPoint at;  // the hot spot on the screen
    int hotX = 0;    // the hot spot within the shape
    int hotY = 0;
    int width = 0;
    int height = 0;
    // Top-down, row after row: 0xAARRGGBB. With `blended` each colour is laid over the screen by
    // its alpha; without it the screen's pixel is kept where `keep` is set (AND) and then XORed
    // with the colour, so a white colour over a kept pixel inverts it.
    std::vector<std::uint32_t> colour;
    std::vector<std::uint8_t> keep;  // 0 or 1
    bool blended = false;
};

class Pointer {
public:
    virtual ~Pointer() = default;
    // The pointer now; none while it is hidden or its shape cannot be read.
    [[nodiscard]] virtual std::optional<PointerImage> current() = 0;
};

}  // namespace pixmerle
