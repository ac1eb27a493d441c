#pragma once
// Where the preview page shows a capture: own size from the frame's corner when it fits,
// otherwise scaled down into the box keeping its aspect, centred. Never enlarged.
#include "ui/control.h"

namespace pixmerle {

inline constexpr ui::Bounds PreviewBox{6, 8, 496, 335};

// The picture's rectangle on the preview page; the box itself for an empty picture.
[[nodiscard]] ui::Bounds PreviewPictureBounds(int pictureWidth, int pictureHeight);

}  // namespace pixmerle
