#pragma once
// A deterministic 1920 x 1080 32-bit picture that compresses like a real desktop capture:
// window chrome, lines of text, flat areas, gradients and a noisy photo.
#include <cstdint>
#include <vector>

#include "core/picture.h"

namespace pixbench {

struct Screenshot {
    std::vector<std::uint8_t> bits;  // bottom-up BGRX rows
    pixmerle::PictureView view;
};

Screenshot MakeScreenshot(int width = 1920, int height = 1080);

}  // namespace pixbench
