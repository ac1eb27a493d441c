#pragma once
// The program's own TIFF: uncompressed, one strip, little-endian, in one of three layouts
// (bilevel for 1 bit, palette for 4 and 8 bits, RGB for 16, 24 and 32 bits).
#include <filesystem>
#include <ostream>

#include "core/picture.h"

namespace pixmerle {

// Writes the TIFF at the stream's current position; the stream must allow seeking back.
// An empty picture, or one of another depth, writes nothing. Throws SaveError when the
// picture is wider or higher than 65,535 pixels or a write fails.
void WriteTiffStream(std::ostream& out, const PictureView& picture);
// Creates (truncates) the file and writes it; throws SaveError when it cannot be created.
void WriteTiffFile(const std::filesystem::path& path, const PictureView& picture);

}  // namespace pixmerle
