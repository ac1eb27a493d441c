/*
 * Returns a copy of a picture at half brightness. Up to 8 bits a pixel only the palette is halved
 * and the indices stay; 16-bit pixels are halved channel by channel within the packed value, and
 * deeper ones byte by byte.
 */
#include "capture/dimmed_picture.h"

#include <new>

namespace pixmerle {

PictureBuffer DimmedCopy(const PictureView& picture) {
    try {
        PictureBuffer copy = PictureBuffer::copyOf(picture);
        if (copy.empty()) return copy;
        if (picture.bitsPerPixel <= 8) {
            for (PaletteEntry& p : copy.palette()) {
                p.red = static_cast<std::uint8_t>(p.red / 2);
                p.green = static_cast<std::uint8_t>(p.green / 2);
                p.blue = static_cast<std::uint8_t>(p.blue / 2);
            }
            return copy;
        }
        std::vector<std::uint8_t>& bits = copy.bits();
        if (picture.bitsPerPixel == 16) {
            // Each channel shifted down by one: the bit that would cross into the next is masked off.
            const unsigned keep = picture.masks565 ? 0x7BEFu : 0x3DEFu;
            // Pixels are low byte first. White in 565, 0xFFFF, becomes 0x7FFF and then 0x7BEF:
            // channels 15, 31, 15.
            for (std::size_t i = 0; i + 1 < bits.size(); i += 2) {
                const unsigned v = ((bits[i] | (bits[i + 1] << 8u)) >> 1u) & keep;
                bits[i] = static_cast<std::uint8_t>(v & 0xFFu);
                bits[i + 1] = static_cast<std::uint8_t>(v >> 8u);
            }
            return copy;
        }
        for (std::uint8_t& b : bits) b = static_cast<std::uint8_t>(b >> 1u);  // row padding too: unseen
        return copy;
    } catch (const std::bad_alloc&) {
        // Running out of memory gives an empty picture, not an exception.
        return {};
    }
}

}  // namespace pixmerle
