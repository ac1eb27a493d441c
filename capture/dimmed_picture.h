#pragma once
// The frozen picture darkened, for the screen outside the frame while marks are made.
#include "core/picture.h"
#include "core/picture_buffer.h"

namespace pixmerle {

// Every pixel at half its brightness (a paletted picture's colours likewise); empty when there
// is no memory for the copy.
[[nodiscard]] PictureBuffer DimmedCopy(const PictureView& picture);

}  // namespace pixmerle
