#include "output/tiff/tiff_writer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "output/file_output.h"
#include "core/little_endian.h"
#include "output/rgb_rows.h"
#include "output/tiff/tiff_layout.h"

namespace pixmerle {

namespace {

using tiff::Kind;
using tiff::Layout;

void write(std::ostream& out, std::span<const std::uint8_t> bytes) {
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

ByteBuffer header() {
    ByteBuffer b{'I', 'I'};
    PutLe16(b, 42);
    PutLe32(b, 8);  // placeholder until the IFD's place is known
    return b;
}

// Both resolutions (87.7 pixels per inch), for the layouts that keep them together
// with the software text; RGB puts its bits-per-sample values in between.
void putResolutions(ByteBuffer& b) {
    for (int i = 0; i < 2; ++i) {
        PutLe32(b, 877);
        PutLe32(b, 10);
    }
}

void putSoftware(ByteBuffer& b) {
    constexpr std::string_view SoftwareName = "Tevak soft";
    b.insert(b.end(), SoftwareName.begin(), SoftwareName.end());  // no terminating zero: count 10
}

// Red values, then green, then blue; each component in the high byte (255 -> 65280).
void putColourMap(ByteBuffer& b, const PictureView& p, std::uint32_t colours) {
    for (int channel = 0; channel < 3; ++channel) {
        for (std::uint32_t i = 0; i < colours; ++i) {
            PaletteEntry e{};
            if (i < p.palette.size()) e = p.palette[i];
            const std::uint8_t c = channel == 0 ? e.red : (channel == 1 ? e.green : e.blue);
            PutLe16(b, std::uint32_t{c} << 8);
        }
    }
}

ByteBuffer partsBeforePixels(const Layout& l, const PictureView& p) {
    ByteBuffer b = header();
    if (l.kind == Kind::Palette) putColourMap(b, p, l.colours);
    if (l.kind == Kind::Bilevel) return b;
    putResolutions(b);
    if (l.kind == Kind::Rgb) {
        for (int i = 0; i < 3; ++i) PutLe16(b, 8);
    }
    putSoftware(b);
    return b;
}

ByteBuffer partsAfterPixels(const Layout& l, int bitsPerPixel) {
    ByteBuffer b;
    if (l.kind == Kind::Bilevel) {
        putResolutions(b);
        putSoftware(b);
    }
    const auto entries = tiff::EntriesFor(l, bitsPerPixel);
    PutLe16(b, static_cast<std::uint32_t>(entries.size()));
    for (const auto& e : entries) {
        PutLe16(b, e.tag);
        PutLe16(b, e.type);
        PutLe32(b, e.count);
        PutLe32(b, e.value);  // a SHORT sits in the low two bytes
    }
    PutLe32(b, 0);  // no next IFD
    return b;
}

// Top row first, in blocks of rows: a file stream hands every write of 1 KiB or more straight
// to the system, and one call per row costs more than the copying. Bilevel and palette rows
// are the stored bytes cut to R; RGB rows are converted straight into the block.
void writePixels(std::ostream& out, const Layout& l, const PictureView& p) {
    constexpr std::size_t BlockBytes = std::size_t{256} << 10;
    if (l.rowBytes == 0) return;  // a 4-bit picture under 4 pixels wide keeps no pixel of a row
    const std::size_t rowsPerBlock = std::max<std::size_t>(1, BlockBytes / l.rowBytes);
    std::vector<std::uint8_t> block(rowsPerBlock * l.rowBytes);
    std::size_t filled = 0;
    for (int y = 0; y < p.height; ++y) {
        std::uint8_t* row = block.data() + filled * l.rowBytes;
        if (l.kind == Kind::Rgb) {
            ConvertRowToRgb(p, p.topRow(y), row);
        } else {
            std::memcpy(row, p.topRow(y), l.rowBytes);
        }
        if (++filled == rowsPerBlock || y + 1 == p.height) {
            write(out, {block.data(), filled * l.rowBytes});
            filled = 0;
        }
    }
}

void patchIfdOffset(std::ostream& out, std::ostream::pos_type start, std::uint32_t ifd) {
    const auto end = out.tellp();
    ByteBuffer b;
    PutLe32(b, ifd);
    out.seekp(start + std::streamoff{4});
    write(out, b);
    out.seekp(end);
}

}  // namespace

void WriteTiffStream(std::ostream& out, const PictureView& picture) {
    const auto layout = tiff::LayoutFor(picture);
    if (!layout) return;
    const auto start = out.tellp();
    write(out, partsBeforePixels(*layout, picture));
    writePixels(out, *layout, picture);
    write(out, partsAfterPixels(*layout, picture.bitsPerPixel));
    patchIfdOffset(out, start, layout->ifd);
    CheckWritten(out);
}

void WriteTiffFile(const std::filesystem::path& path, const PictureView& picture) {
    static_cast<void>(tiff::LayoutFor(picture));  // refuse an oversized picture before the file exists
    WriteOutputFile(path, [&](std::ostream& out) { WriteTiffStream(out, picture); });
}

}  // namespace pixmerle
