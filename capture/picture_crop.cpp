/*
 * Copies a rectangle out of a picture into a new buffer with the same pixel format and palette,
 * row by row. Pixels of whole bytes are copied as a run, while packed ones are read and written
 * singly through two bit helpers.
 */
#include "capture/picture_crop.h"

#include <cstring>
#include <new>

namespace pixmerle {

namespace {

// Pixels under eight bits are packed from the high bit of each byte.
unsigned packedPixel(const std::uint8_t* row, int x, int bits) {
    const int bit = x * bits;
    // At 4 bits, pixel 0 gets a shift of 4 and pixel 1 a shift of 0.
    const int shift = 8 - bits - bit % 8;
    return (row[bit / 8] >> shift) & ((1u << bits) - 1);
}

void setPackedPixel(std::uint8_t* row, int x, int bits, unsigned value) {
    const int bit = x * bits;
    const int shift = 8 - bits - bit % 8;
    // The mask limits the write to one pixel, as its neighbours share the byte.
    const auto mask = static_cast<std::uint8_t>(((1u << bits) - 1) << shift);
    row[bit / 8] = static_cast<std::uint8_t>((row[bit / 8] & ~mask) | ((value << shift) & mask));
}

}  // namespace

PictureBuffer CropPicture(const PictureView& picture, int left, int top, int width, int height) {
    // Subtracting the width, rather than adding it to `left`, keeps the test from overflowing on
    // large arguments.
    if (picture.empty() || width <= 0 || height <= 0 || left < 0 || top < 0 || left > picture.width - width ||
        top > picture.height - height)
        return {};
    try {
        PictureBuffer crop(width, height, picture.bitsPerPixel, picture.masks565);
        crop.palette().assign(picture.palette.begin(), picture.palette.end());
        const std::size_t stride = crop.view().stride();
        const int bits = picture.bitsPerPixel;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* from = picture.topRow(top + y);
            // Reading goes from the top down but the buffer is stored bottom-up, so row 0 is
            // written last in memory.
            std::uint8_t* to = crop.bits().data() + static_cast<std::size_t>(height - 1 - y) * stride;
            if (bits >= 8) {
                const auto bytes = static_cast<std::size_t>(bits / 8);
                std::memcpy(to, from + static_cast<std::size_t>(left) * bytes, static_cast<std::size_t>(width) * bytes);
            } else {
                // `left` may fall inside a byte, which rules out copying whole bytes.
                for (int x = 0; x < width; ++x) setPackedPixel(to, x, bits, packedPixel(from, left + x, bits));
            }
        }
        return crop;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace pixmerle
