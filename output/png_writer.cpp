#include "output/png_writer.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "output/file_output.h"
#include "output/picture_check.h"
#include "output/png_filter.h"
#include "output/png_workspace.h"
#include "output/rgb_rows.h"
#include "output/save_error.h"

namespace pixmerle {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t MaxIdatBytes = 65535;
constexpr std::array<std::uint8_t, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void putBe32(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v >> 24);
    at[1] = static_cast<std::uint8_t>(v >> 16);
    at[2] = static_cast<std::uint8_t>(v >> 8);
    at[3] = static_cast<std::uint8_t>(v);
}

void writeBytes(std::ostream& out, Bytes bytes) {
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeChunk(std::ostream& out, const char (&type)[5], Bytes data) {
    std::array<std::uint8_t, 8> head{};
    putBe32(head.data(), static_cast<std::uint32_t>(data.size()));
    for (int i = 0; i < 4; ++i) head[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(type[i]);
    std::uint32_t crc = libdeflate_crc32(0, head.data() + 4, 4);
    if (!data.empty()) crc = libdeflate_crc32(crc, data.data(), data.size());  // a null buffer would reset it
    std::array<std::uint8_t, 4> tail{};
    putBe32(tail.data(), static_cast<std::uint32_t>(crc));
    writeBytes(out, head);
    writeBytes(out, data);
    writeBytes(out, tail);
}

bool indexed(const PictureView& p) { return p.bitsPerPixel <= 8; }

void writeHeader(std::ostream& out, const PictureView& p) {
    std::array<std::uint8_t, 13> ihdr{};
    putBe32(ihdr.data(), static_cast<std::uint32_t>(p.width));
    putBe32(ihdr.data() + 4, static_cast<std::uint32_t>(p.height));
    ihdr[8] = static_cast<std::uint8_t>(indexed(p) ? p.bitsPerPixel : 8);
    ihdr[9] = indexed(p) ? 3 : 2;  // indexed colour : truecolour
    // compression, filter method and interlace stay 0
    writeBytes(out, Signature);
    writeChunk(out, "IHDR", ihdr);
}

void writePalette(std::ostream& out, const PictureView& p) {
    const std::size_t entries = std::size_t{1} << p.bitsPerPixel;
    std::vector<std::uint8_t> plte(entries * 3, 0);
    for (std::size_t i = 0; i < entries && i < p.palette.size(); ++i) {
        plte[i * 3] = p.palette[i].red;
        plte[i * 3 + 1] = p.palette[i].green;
        plte[i * 3 + 2] = p.palette[i].blue;
    }
    writeChunk(out, "PLTE", plte);
}

std::size_t rowBytesOf(const PictureView& p) {
    return indexed(p) ? (static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.bitsPerPixel) + 7) / 8
                      : static_cast<std::size_t>(p.width) * 3;
}

// Every row with its filter-type byte, one after the other: the data the zlib stream holds.
void filterPicture(const PictureView& p, std::size_t rowBytes, std::uint8_t* out) {
    PngRowFilter filter(rowBytes, indexed(p) ? 1 : 3);
    if (indexed(p)) {
        // Packed indexes are laid out alike in a DIB and a PNG: filter the rows in place.
        for (int y = 0; y < p.height; ++y, out += rowBytes + 1) {
            filter.next(p.topRow(y), out);
        }
    } else {
        RgbRows rgb(p);
        for (int y = 0; y < p.height; ++y, out += rowBytes + 1) {
            filter.next(rgb.top(y), out);
        }
    }
}

void writeImageData(std::ostream& out, const PictureView& p, int zlibLevel, PngWorkspace& work) {
    const std::size_t rowBytes = rowBytesOf(p);
    const auto height = static_cast<std::size_t>(p.height);
    // Room for the compression bound on top must stay addressable on a 32-bit system too.
    if (rowBytes + 1 > std::numeric_limits<std::size_t>::max() / 4 / height) throw SaveError("picture too large");
    const std::size_t filteredBytes = (rowBytes + 1) * height;

    work.prepare(filteredBytes, DeflateLevelForZlibLevel(zlibLevel), PngWorkspace::Clock::now());
    filterPicture(p, rowBytes, work.filtered());
    const std::size_t size = libdeflate_zlib_compress(work.compressor(), work.filtered(), filteredBytes,
                                                      work.compressed(), work.compressedCapacity());
    if (size == 0) throw SaveError("compression failed");  // cannot happen within the bound
    for (std::size_t at = 0; at < size; at += MaxIdatBytes) {
        writeChunk(out, "IDAT", Bytes(work.compressed() + at, std::min(MaxIdatBytes, size - at)));
        CheckWritten(out);
    }
}

}  // namespace

int DeflateLevelForZlibLevel(int zlibLevel) {
    // zlib level:                      0  1  2  3  4  5  6  7   8   9
    static constexpr int DeflateLevel[] = {0, 2, 2, 4, 4, 6, 9, 10, 10, 10};
    return DeflateLevel[std::clamp(zlibLevel, 0, 9)];
}

void WritePngStream(std::ostream& out, const PictureView& picture, int zlibLevel) {
    WritePngStream(out, picture, zlibLevel, SharedPngWorkspace());
}

void WritePngStream(std::ostream& out, const PictureView& picture, int zlibLevel, PngWorkspace& work) {
    RequireEncodable(picture);
    if (zlibLevel < 0 || zlibLevel > 9) throw SaveError("zlib level out of range");
    writeHeader(out, picture);
    if (indexed(picture)) writePalette(out, picture);
    writeImageData(out, picture, zlibLevel, work);
    writeChunk(out, "IEND", {});
    CheckWritten(out);
}

void WritePngFile(const std::filesystem::path& path, const PictureView& picture, int zlibLevel) {
    RequireEncodable(picture);  // before the file exists
    WriteOutputFile(path, [&](std::ostream& out) { WritePngStream(out, picture, zlibLevel); });
}

}  // namespace pixmerle
