#pragma once
// One slider tunes both lossy and lossless output: right means better JPEG and faster PNG.
#include <string>

namespace pixmerle {

// Track-bar position 0..100 (clamped) to the JPEG quality 1..100.
[[nodiscard]] int JpegQualityForPosition(int position);
// Track-bar position 0..100 (clamped) to the zlib level 9..0 of the PNG data.
[[nodiscard]] int PngLevelForPosition(int position);
// Text of the value label beside the track bar: "75%".
[[nodiscard]] std::string QualityLabelText(int position);

}  // namespace pixmerle
