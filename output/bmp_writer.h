#pragma once
// Windows bitmap files: the picture's own depth and rows, written as they are.
#include <filesystem>
#include <ostream>

#include "core/picture.h"

namespace pixmerle {

// Throws SaveError for an empty picture, an unknown depth or a failed write.
void WriteBmpStream(std::ostream& out, const PictureView& picture);
void WriteBmpFile(const std::filesystem::path& path, const PictureView& picture);

}  // namespace pixmerle
