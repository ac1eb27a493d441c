// stb_image_write's implementation, compiled once for the PNG comparison.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "bench/peers.h"

namespace pixbench {

// The level is a global that stb reads during the call, so it is set first. The encoded picture is
// freed at once; only its length matters.
std::size_t StbPng(const std::vector<std::uint8_t>& rgb, int width, int height, int level) {
    stbi_write_png_compression_level = level;
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(rgb.data(), width * 3, width, height, 3, &length);
    STBIW_FREE(png);
    return static_cast<std::size_t>(length);
}

}  // namespace pixbench
