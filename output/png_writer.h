#pragma once
// PNG files of our own making: signature, IHDR, PLTE for indexed pictures, IDAT, IEND.
#include <filesystem>
#include <ostream>

#include "core/picture.h"

namespace pixmerle {

// How zlib is driven; the defaults are what the program uses (bench/ compares the others).
// On screenshots the default strategy beats Z_FILTERED by some 5% at level 9 and equals it
// below level 4; Z_RLE is a third faster at level 3 but 45% bigger; memLevel 9 buys nothing
// over 8 but doubles the hash table; the full 32 KiB window keeps text repeats in reach.
struct PngDeflateTuning {
    int windowBits = 15;
    int memLevel = 8;
    int strategy = 0;  // Z_DEFAULT_STRATEGY
};

// 1/4/8-bit pictures become indexed PNGs with the full 2^bits palette; 16/24/32-bit pictures
// become 8-bit RGB. zlibLevel 0..9. Throws SaveError for an empty picture, an unknown depth,
// a zlib failure or a failed write.
void WritePngStream(std::ostream& out, const PictureView& picture, int zlibLevel,
                    const PngDeflateTuning& tuning = {});
void WritePngFile(const std::filesystem::path& path, const PictureView& picture, int zlibLevel);

}  // namespace pixmerle
