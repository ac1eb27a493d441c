#pragma once
// What one copied picture offers on the clipboard: its formats, in the order readers see them.
#include <vector>

#include "core/picture.h"
#include "platform/clipboard.h"

namespace pixmerle {

// The PNG's zlib level: the fastest that compresses. Every level is exact.
inline constexpr int ClipboardPngLevel = 1;

// "PNG" (a whole file from our writer), CF_DIB, then CF_DIBV5 for 32-bit pictures: a reader
// takes the first format it knows in the order they were placed (ARCHITECTURE.md, the
// clipboard). Made on the clipboard's thread, in a PNG workspace of its own, so no save waits
// for it. Empty for an empty picture; throws std::bad_alloc or SaveError (no memory).
[[nodiscard]] std::vector<ClipboardData> ClipboardPayloads(const PictureView& picture);

}  // namespace pixmerle
