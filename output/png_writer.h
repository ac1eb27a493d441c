#pragma once
// PNG files of our own making: signature, IHDR, PLTE for indexed pictures, IDAT, IEND.
#include <filesystem>
#include <ostream>

#include "core/picture.h"

namespace pixmerle {

class PngWorkspace;

// The libdeflate level that stands for a zlib level 0..9 of the slider: the fastest that gives
// a screenshot file no larger than zlib's at that level (bench/README.md).
[[nodiscard]] int DeflateLevelForZlibLevel(int zlibLevel);

// 1/4/8-bit pictures become indexed PNGs with the full 2^bits palette; 16/24/32-bit pictures
// become 8-bit RGB. zlibLevel 0..9. The whole picture is filtered, then compressed in one
// call, in the shared PngWorkspace. Throws SaveError for an empty picture, an unknown depth,
// memory that cannot be had or a failed write.
void WritePngStream(std::ostream& out, const PictureView& picture, int zlibLevel);
// The same in a workspace of the caller's: for a PNG made beside the saves (the clipboard's).
void WritePngStream(std::ostream& out, const PictureView& picture, int zlibLevel, PngWorkspace& work);
void WritePngFile(const std::filesystem::path& path, const PictureView& picture, int zlibLevel);

}  // namespace pixmerle
