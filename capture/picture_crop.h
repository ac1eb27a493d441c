#pragma once
// A one-to-one copy of a rectangle of a picture.
#include "core/picture_buffer.h"

namespace pixmerle {

// Empty when the rectangle is empty or not wholly inside the picture, or when there is
// no memory for the copy.
[[nodiscard]] PictureBuffer CropPicture(const PictureView& picture, int left, int top, int width, int height);

}  // namespace pixmerle
