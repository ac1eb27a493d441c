#pragma once
// Packed 8-bit R,G,B rows from a picture of any depth, converted one row at a time
// so that no encoder needs a second full copy of the picture.
#include <cstdint>
#include <vector>

#include "core/picture.h"

namespace pixmerle {

// Converts one stored row (`source`, picture.width pixels) into width*3 bytes R,G,B.
// 16-bit channels are widened by bit replication, so full intensity stays 255.
// Indexes past the end of the colour table read as black.
void ConvertRowToRgb(const PictureView& picture, const std::uint8_t* source, std::uint8_t* rgb);

class RgbRows {
public:
    explicit RgbRows(const PictureView& picture);
    // Row y counted from the top; valid until the next call.
    const std::uint8_t* top(int y);

private:
    PictureView picture_;
    std::vector<std::uint8_t> row_;
};

}  // namespace pixmerle
