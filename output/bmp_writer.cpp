#include "output/bmp_writer.h"

#include <cstddef>
#include <cstdint>
#include <limits>

#include "output/file_output.h"
#include "core/dib_info_header.h"
#include "output/picture_check.h"

namespace pixmerle {

namespace {

constexpr std::uint32_t FileHeaderSize = 14;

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
    const std::uint32_t offBits = FileHeaderSize + InfoHeaderSize + (NeedsMasks(p) ? 12U : 0U) + colours * 4U;
    ByteBuffer h;
    h.reserve(offBits);
    h.push_back('B');
    h.push_back('M');
    PutLe32(h, offBits + imageBytes);
    PutLe32(h, 0);  // reserved
    PutLe32(h, offBits);
    AppendInfoHeader(h, p, imageBytes, colours, 0);  // colours used 0: the full table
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
