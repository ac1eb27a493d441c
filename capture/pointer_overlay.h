#pragma once
// The pointer drawn into a capture as the user saw it on the screen.
#include <cstdint>

#include "core/picture.h"
#include "platform/capture.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace pixmerle {

// Draws the pointer's shape with its hot spot at `pointer.at` into the picture whose top-left
// pixel lay at `origin` on the screen, clipped to the picture. `bits` are the picture's rows
// (its view's own, writable). Colour pictures of 16, 24 and 32 bits take the colours as they
// are; pictures with a colour table take the nearest entry.
void DrawPointer(const PictureView& picture, std::uint8_t* bits, ScreenPoint origin, const PointerImage& pointer);

// The same into a capture, at the place its origin says.
inline void DrawPointer(const Capture& capture, const PointerImage& pointer) {
    if (!capture.empty()) DrawPointer(capture.view(), capture.drawableBits(), capture.origin(), pointer);
}

}  // namespace pixmerle
