#pragma once
// What the BMP, JPEG and PNG writers accept: a non-empty picture of a DIB depth.
#include "core/picture.h"
#include "output/save_error.h"

namespace pixmerle {

[[nodiscard]] inline bool IsDibDepth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

inline void RequireEncodable(const PictureView& picture) {
    if (picture.empty()) throw SaveError("empty picture");
    if (!IsDibDepth(picture.bitsPerPixel)) throw SaveError("unsupported bits per pixel");
}

}  // namespace pixmerle
