#include "output/png_writer.h"

#include <zlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "output/file_output.h"
#include "output/picture_check.h"
#include "output/png_filter.h"
#include "output/rgb_rows.h"
#include "output/save_error.h"

namespace pixmerle {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kMaxIdatBytes = 65535;
constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void PutBe32(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v >> 24);
    at[1] = static_cast<std::uint8_t>(v >> 16);
    at[2] = static_cast<std::uint8_t>(v >> 8);
    at[3] = static_cast<std::uint8_t>(v);
}

void WriteBytes(std::ostream& out, Bytes bytes) {
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteChunk(std::ostream& out, const char (&type)[5], Bytes data) {
    std::array<std::uint8_t, 8> head{};
    PutBe32(head.data(), static_cast<std::uint32_t>(data.size()));
    for (int i = 0; i < 4; ++i) head[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(type[i]);
    uLong crc = crc32(0L, head.data() + 4, 4);
    if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));  // a null buffer would reset it
    std::array<std::uint8_t, 4> tail{};
    PutBe32(tail.data(), static_cast<std::uint32_t>(crc));
    WriteBytes(out, head);
    WriteBytes(out, data);
    WriteBytes(out, tail);
}

bool Indexed(const PictureView& p) { return p.bitsPerPixel <= 8; }

void WriteHeader(std::ostream& out, const PictureView& p) {
    std::array<std::uint8_t, 13> ihdr{};
    PutBe32(ihdr.data(), static_cast<std::uint32_t>(p.width));
    PutBe32(ihdr.data() + 4, static_cast<std::uint32_t>(p.height));
    ihdr[8] = static_cast<std::uint8_t>(Indexed(p) ? p.bitsPerPixel : 8);
    ihdr[9] = Indexed(p) ? 3 : 2;  // indexed colour : truecolour
    // compression, filter method and interlace stay 0
    WriteBytes(out, kSignature);
    WriteChunk(out, "IHDR", ihdr);
}

void WritePalette(std::ostream& out, const PictureView& p) {
    const std::size_t entries = std::size_t{1} << p.bitsPerPixel;
    std::vector<std::uint8_t> plte(entries * 3, 0);
    for (std::size_t i = 0; i < entries && i < p.palette.size(); ++i) {
        plte[i * 3] = p.palette[i].red;
        plte[i * 3 + 1] = p.palette[i].green;
        plte[i * 3 + 2] = p.palette[i].blue;
    }
    WriteChunk(out, "PLTE", plte);
}

// One zlib stream cut into IDAT chunks as its output fills them.
class IdatWriter {
public:
    IdatWriter(std::ostream& out, int level, const PngDeflateTuning& tuning) : out_(out), chunk_(kMaxIdatBytes) {
        if (deflateInit2(&zs_, level, Z_DEFLATED, tuning.windowBits, tuning.memLevel, tuning.strategy) != Z_OK) {
            throw SaveError("zlib initialisation failed");
        }
        ResetOutput();
    }
    IdatWriter(const IdatWriter&) = delete;
    IdatWriter& operator=(const IdatWriter&) = delete;
    IdatWriter(IdatWriter&&) = delete;
    IdatWriter& operator=(IdatWriter&&) = delete;
    ~IdatWriter() { deflateEnd(&zs_); }

    void Add(Bytes data) { Deflate(data, Z_NO_FLUSH); }
    void Finish() {
        Deflate({}, Z_FINISH);
        if (zs_.avail_out < chunk_.size()) EmitChunk();
    }

private:
    void Deflate(Bytes data, int flush) {
        zs_.next_in = const_cast<Bytef*>(data.data());  // zlib's API is not const-correct
        zs_.avail_in = static_cast<uInt>(data.size());
        for (;;) {
            const int rc = deflate(&zs_, flush);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) throw SaveError("zlib failed");
            if (zs_.avail_out == 0) {
                EmitChunk();
                continue;
            }
            if (flush == Z_FINISH ? rc == Z_STREAM_END : zs_.avail_in == 0) return;
        }
    }
    void EmitChunk() {
        WriteChunk(out_, "IDAT", Bytes(chunk_.data(), chunk_.size() - zs_.avail_out));
        CheckWritten(out_);
        ResetOutput();
    }
    void ResetOutput() {
        zs_.next_out = chunk_.data();
        zs_.avail_out = static_cast<uInt>(chunk_.size());
    }

    std::ostream& out_;
    std::vector<std::uint8_t> chunk_;
    z_stream zs_{};
};

void WriteImageData(std::ostream& out, const PictureView& p, int level, const PngDeflateTuning& tuning) {
    const bool indexed = Indexed(p);
    const std::size_t rowBytes = indexed
        ? (static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.bitsPerPixel) + 7) / 8
        : static_cast<std::size_t>(p.width) * 3;
    PngRowFilter filter(rowBytes, indexed ? 1 : 3);
    IdatWriter idat(out, level, tuning);
    if (indexed) {
        // Packed indexes are laid out alike in a DIB and a PNG: filter the rows in place.
        for (int y = 0; y < p.height; ++y) idat.Add(filter.Next(p.topRow(y)));
    } else {
        RgbRows rgb(p);
        for (int y = 0; y < p.height; ++y) idat.Add(filter.Next(rgb.Top(y)));
    }
    idat.Finish();
}

}  // namespace

void WritePngStream(std::ostream& out, const PictureView& picture, int zlibLevel, const PngDeflateTuning& tuning) {
    RequireEncodable(picture);
    if (zlibLevel < 0 || zlibLevel > 9) throw SaveError("zlib level out of range");
    WriteHeader(out, picture);
    if (Indexed(picture)) WritePalette(out, picture);
    WriteImageData(out, picture, zlibLevel, tuning);
    WriteChunk(out, "IEND", {});
    CheckWritten(out);
}

void WritePngFile(const std::filesystem::path& path, const PictureView& picture, int zlibLevel) {
    RequireEncodable(picture);  // before the file exists
    WriteOutputFile(path, [&](std::ostream& out) { WritePngStream(out, picture, zlibLevel); });
}

}  // namespace pixmerle
