#pragma once
// Baseline colour JFIF files through libjpeg with its default parameters.
#include <filesystem>
#include <ostream>

#include "core/picture.h"

namespace pixmerle {

// quality 0..100 (libjpeg raises 0 to 1). Throws SaveError for an empty picture, an unknown
// depth, any libjpeg error (the process is never aborted) or a failed write.
void WriteJpegStream(std::ostream& out, const PictureView& picture, int quality);
void WriteJpegFile(const std::filesystem::path& path, const PictureView& picture, int quality);

}  // namespace pixmerle
