#include "output/bmp_writer.h"

#include <cstddef>
#include <cstdint>
#include <limits>

#include "output/file_output.h"
#include "output/little_endian.h"
#include "output/picture_check.h"

namespace pixmerle {

namespace {

constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiBitfields = 3;

// 5-6-5 needs its masks spelt out; 5-5-5 is what every reader assumes for plain 16 bits.
bool needsMasks(const PictureView& p) { return p.bitsPerPixel == 16 && p.masks565; }

// The full table of 2^bits entries, so that biClrUsed can stay 0 whatever the view holds.
std::uint32_t colourCount(const PictureView& p) { return p.bitsPerPixel > 8 ? 0U : 1U << p.bitsPerPixel; }

std::uint32_t imageSizeOf(const PictureView& p) {
    const std::size_t bytes = p.stride() * static_cast<std::size_t>(p.height);
    // The headers count in 32 bits; leave room for them too.
    if (bytes > std::numeric_limits<std::uint32_t>::max() - 4096U) throw SaveError("picture too large for BMP");
    return static_cast<std::uint32_t>(bytes);
}

ByteBuffer makeHeaders(const PictureView& p, std::uint32_t imageBytes) {
    const std::uint32_t colours = colourCount(p);
    const std::uint32_t offBits = FileHeaderSize + InfoHeaderSize + (needsMasks(p) ? 12U : 0U) + colours * 4U;
    ByteBuffer h;
    h.reserve(offBits);
    h.push_back('B');
    h.push_back('M');
    PutLe32(h, offBits + imageBytes);
    PutLe32(h, 0);  // reserved
    PutLe32(h, offBits);
    PutLe32(h, InfoHeaderSize);
    PutLe32(h, static_cast<std::uint32_t>(p.width));
    PutLe32(h, static_cast<std::uint32_t>(p.height));  // positive: bottom-up rows
    PutLe16(h, 1);                                     // planes
    PutLe16(h, static_cast<std::uint32_t>(p.bitsPerPixel));
    PutLe32(h, needsMasks(p) ? BiBitfields : BiRgb);
    PutLe32(h, imageBytes);
    PutLe32(h, 0);  // horizontal resolution: unknown
    PutLe32(h, 0);  // vertical resolution: unknown
    PutLe32(h, 0);  // colours used: the full table
    PutLe32(h, 0);  // all colours important
    if (needsMasks(p)) {
        PutLe32(h, 0xF800);
        PutLe32(h, 0x07E0);
        PutLe32(h, 0x001F);
    }
    for (std::uint32_t i = 0; i < colours; ++i) {
        const PaletteEntry e = i < p.palette.size() ? p.palette[i] : PaletteEntry{};
        h.insert(h.end(), {e.blue, e.green, e.red, 0});
    }
    return h;
}

}  // namespace

void WriteBmpStream(std::ostream& out, const PictureView& picture) {
    RequireEncodable(picture);
    const std::uint32_t imageBytes = imageSizeOf(picture);
    const ByteBuffer headers = makeHeaders(picture, imageBytes);
    out.write(reinterpret_cast<const char*>(headers.data()), static_cast<std::streamsize>(headers.size()));
    // The DIB's rows are already the file's rows: one write straight from the picture.
    out.write(reinterpret_cast<const char*>(picture.bits), static_cast<std::streamsize>(imageBytes));
    CheckWritten(out);
}

void WriteBmpFile(const std::filesystem::path& path, const PictureView& picture) {
    RequireEncodable(picture);  // before the file exists
    WriteOutputFile(path, [&](std::ostream& out) { WriteBmpStream(out, picture); });
}

}  // namespace pixmerle
