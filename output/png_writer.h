#pragma once
// PNG files of our own making: signature, IHDR, PLTE for indexed pictures, IDAT, IEND.
#include <filesystem>
#include <ostream>

#include "core/picture.h"

namespace pixmerle {

class PngWorkspace;

// The libdeflate level that stands for a zlib level 0..9 of the slider, chosen on a corpus of
// real screenshots (bench/README.md): the default (zlib 3) the fastest whose files are no larger
// than libpng's at level 3 on any of them and at most 0.85 of its size in the median; zlib 7-9
// libdeflate 10, the near-optimal level that stays within libpng level 9's time on two cores
// (11 takes 1.4-2.7 times the time of 10 for 0.6-3 % less).
[[nodiscard]] int DeflateLevelForZlibLevel(int zlibLevel);

// 1/4/8-bit pictures become indexed PNGs with the full 2^bits palette; 16/24/32-bit pictures
// become 8-bit RGB. zlibLevel 0..9. The picture is cut into row stripes, one per
// processor (up to four; two per processor at libdeflate 10 and above, sharing one filter) for
// a large one; each stripe takes the filter that compresses its sample rows smallest at a cheap
// level, and the stripes are filtered and compressed side by side (SharedPngStripePool) in
// the shared PngWorkspace, then joined into one zlib stream. Throws SaveError for an empty
// picture, an unknown depth, memory that cannot be had or a failed write.
void WritePngStream(std::ostream& out, const PictureView& picture, int zlibLevel);
// The same in `stripes` stripes (at most one a row, at most 64; 0: as WritePngStream chooses).
void WritePngStreamInStripes(std::ostream& out, const PictureView& picture, int zlibLevel, int stripes);
// The same for a PNG made beside the saves (the clipboard's): in one stripe on the caller's
// thread, in the caller's `work`; the saves' shared workspace and stripe pool are never touched.
void WritePngStreamInWorkspace(std::ostream& out, const PictureView& picture, int zlibLevel, PngWorkspace& work);
void WritePngFile(const std::filesystem::path& path, const PictureView& picture, int zlibLevel);

}  // namespace pixmerle
