// The four writers on any picture up to 300 x 300 of every depth, with palettes of any length
// (PNG in any number of row stripes):
// no fault, and the lossless files read back through readers nobody here wrote (libpng,
// libtiff; the BMP by its published layout) give the picture's colours.
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "output/bmp_writer.h"
#include "output/compression.h"
#include "output/jpeg_writer.h"
#include "output/png_writer.h"
#include "output/save_error.h"
#include "output/tiff/tiff_writer.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using pixmerle::PaletteEntry;
using pixmerle::PictureView;
using pixmerle::fuzz::Fail;
using pixmerle::fuzz::Require;
using Rgb = std::array<std::uint8_t, 3>;

constexpr std::array<int, 6> Depths{1, 4, 8, 16, 24, 32};

// Only for depths up to 8. The leftmost pixel sits in the highest bits of its byte: at 4 bits, x =
// 1 gives a shift of 8 - 4 * 2 = 0, the low half, while x = 0 gives 4, the high half.
unsigned IndexAt(const PictureView& p, int x, int y) {
    const int b = p.bitsPerPixel;
    const int perByte = 8 / b;
    const int shift = 8 - b * (x % perByte + 1);
    return (p.topRow(y)[x / perByte] >> shift) & ((1U << b) - 1U);
}

// Widens five bits to eight by repeating the top bits below, so both ends of the range are
// reached: 31 becomes 248 | 7 = 255, 16 becomes 128 | 4 = 132, and 0 stays 0.
std::uint8_t Five(unsigned c) { return static_cast<std::uint8_t>((c << 3) | (c >> 2)); }

// The colour a faithful reader shows; palette entries past the table's end are black.
Rgb ColourAt(const PictureView& p, int x, int y) {
    const int b = p.bitsPerPixel;
    if (b <= 8) {
        const unsigned i = IndexAt(p, x, y);
        const PaletteEntry e = i < p.palette.size() ? p.palette[i] : PaletteEntry{};
        return {e.red, e.green, e.blue};
    }
    const std::uint8_t* px = p.topRow(y) + static_cast<std::size_t>(x) * static_cast<std::size_t>(b / 8);
    if (b == 16) {
        // The 16-bit pixel is stored low byte first.
        const unsigned v = px[0] | (px[1] << 8);
        if (p.masks565) {
            const unsigned g = (v >> 5) & 63U;
            // Green has six bits in this layout, so it is widened by two and filled with its own
            // top two: 63 gives 252 | 3 = 255, 32 gives 128 | 2 = 130.
            return {Five((v >> 11) & 31U), static_cast<std::uint8_t>((g << 2) | (g >> 4)), Five(v & 31U)};
        }
        return {Five((v >> 10) & 31U), Five((v >> 5) & 31U), Five(v & 31U)};
    }
    // At 24 and 32 bits the bytes lie blue, green, red; a fourth byte plays no part in the
    // comparison.
    return {px[2], px[1], px[0]};
}

std::string Where(const char* format, const PictureView& p, int x, int y) {
    return std::string(format) + " " + std::to_string(p.width) + "x" + std::to_string(p.height) + "@" +
           std::to_string(p.bitsPerPixel) + " palette " + std::to_string(p.palette.size()) + " at " +
           std::to_string(x) + "," + std::to_string(y);
}

// Little-endian read of at most four bytes, taken from the highest down: 34 12 gives 0x1234. The
// bound is checked first, so a truncated file ends as a broken property and not as a read past the
// string.
std::uint32_t Le(const std::string& f, std::size_t at, int bytes) {
    Require(at + static_cast<std::size_t>(bytes) <= f.size(), "BMP field past the end");
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(f[at + static_cast<std::size_t>(i)]);
    return v;
}

// A BMP reader after the published layout: file header, BITMAPINFOHEADER, optional masks,
// colour table, bottom-up rows padded to four bytes.
void CheckBmp(const std::string& f, const PictureView& p) {
    Require(f.size() >= 54 && f[0] == 'B' && f[1] == 'M', "BMP signature");
    Require(Le(f, 2, 4) == f.size(), "BMP file size field");
    const std::uint32_t offBits = Le(f, 10, 4);
    const std::uint32_t headerSize = Le(f, 14, 4);
    Require(headerSize >= 40, "BMP header size");
    // The signed height must equal the picture's, so a file marked top-down by a negative height
    // fails here. The row arithmetic below relies on that.
    Require(static_cast<std::int32_t>(Le(f, 18, 4)) == p.width && static_cast<std::int32_t>(Le(f, 22, 4)) == p.height,
            "BMP size");
    const auto bits = static_cast<int>(Le(f, 28, 2));
    Require(bits == p.bitsPerPixel, "BMP depth");
    const std::uint32_t compression = Le(f, 30, 4);
    // These 5-5-5 masks hold for a 16-bit file with compression 0. With compression 3 the file's
    // own three masks replace them, read right after the header: at 54, 58 and 62 when the header
    // is 40 bytes long.
    std::uint32_t masks[3]{0x7C00, 0x03E0, 0x001F};
    if (bits == 16 && compression == 3)
        for (int i = 0; i < 3; ++i) masks[i] = Le(f, 14 + headerSize + 4 * static_cast<std::size_t>(i), 4);
    else
        Require(compression == 0, "BMP compression");
    const std::size_t table = 14 + headerSize;
    const std::uint32_t used = Le(f, 46, 4);
    // A count of zero in the header means the full table, 256 entries at 8 bits for instance.
    // Deeper pictures have no table to index.
    const std::size_t entries = bits <= 8 ? (used != 0 ? used : 1U << bits) : 0;
    // Bits rounded up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, 16 bytes.
    const std::size_t stride = (static_cast<std::size_t>(p.width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
    // The pixel loop indexes the string directly, without Le's check at 8, 24 and 32 bits, so this
    // bound has to hold before it starts.
    Require(offBits + stride * static_cast<std::size_t>(p.height) <= f.size(), "BMP rows past the end");
    // Cuts one channel out by its mask and widens it to eight bits by repeating the top bits. A
    // 5-bit mask gives (c << 3) | (c >> 2), the same as Five; a 6-bit one gives (c << 2) | (c >>
    // 4). The zero mask is answered first because __builtin_ctz(0) is undefined.
    const auto channel = [](unsigned v, std::uint32_t mask) {
        if (mask == 0) return std::uint8_t{0};
        const int shift = __builtin_ctz(mask);
        const int width = __builtin_popcount(mask);
        const unsigned c = (v & mask) >> shift;
        return static_cast<std::uint8_t>(
            width >= 8 ? c >> (width - 8) : (c << (8 - width)) | (c >> (2 * width - 8 > 0 ? 2 * width - 8 : 0)));
    };
    for (int y = 0; y < p.height; ++y) {
        // Rows are stored bottom-up: in a picture three rows high, y = 0 is stored row 2 and y = 2
        // is stored row 0.
        const std::size_t row = offBits + stride * static_cast<std::size_t>(p.height - 1 - y);
        for (int x = 0; x < p.width; ++x) {
            Rgb got{};
            if (bits <= 8) {
                const int perByte = 8 / bits;
                const auto byte = static_cast<std::uint8_t>(f[row + static_cast<std::size_t>(x / perByte)]);
                const unsigned i = (byte >> (8 - bits * (x % perByte + 1))) & ((1U << bits) - 1U);
                // A short palette does not excuse the file: an index that a pixel uses must have
                // an entry, and the colour check below wants black there if the picture's palette
                // had none.
                if (i >= entries) Fail("BMP index past its table", Where("bmp", p, x, y));
                const std::size_t e = table + 4 * i;
                // Table entries are four bytes each: blue, green, red and one reserved.
                got = {static_cast<std::uint8_t>(f[e + 2]), static_cast<std::uint8_t>(f[e + 1]),
                       static_cast<std::uint8_t>(f[e])};
            } else if (bits == 16) {
                const unsigned v = Le(f, row + 2 * static_cast<std::size_t>(x), 2);
                got = {channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2])};
            } else {
                const std::size_t at = row + static_cast<std::size_t>(x) * static_cast<std::size_t>(bits / 8);
                got = {static_cast<std::uint8_t>(f[at + 2]), static_cast<std::uint8_t>(f[at + 1]),
                       static_cast<std::uint8_t>(f[at])};
            }
            if (got != ColourAt(p, x, y)) Fail("BMP colour", Where("bmp", p, x, y));
        }
    }
}

void CheckPng(const std::string& f, const PictureView& p) {
    png_image image{};
    // libpng's simplified reader checks the version first, so it must be set before the begin
    // call.
    image.version = PNG_IMAGE_VERSION;
    Require(png_image_begin_read_from_memory(&image, f.data(), f.size()) != 0, "libpng refuses the file",
            image.message);
    Require(static_cast<int>(image.width) == p.width && static_cast<int>(image.height) == p.height, "PNG size");
    // The format is chosen after the header is read and before the buffer is sized, because
    // PNG_IMAGE_SIZE depends on it: three bytes a pixel here.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, which the pixel offsets below count on.
    Require(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0, "libpng cannot read the rows",
            image.message);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t* px =
                rgb.data() +
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 3;
            if (Rgb{px[0], px[1], px[2]} != ColourAt(p, x, y)) Fail("PNG colour", Where("png", p, x, y));
        }
}

// libtiff over a string in memory.
struct MemoryFile {
    // Not owned: the string must stay alive and unchanged until TIFFClose.
    const std::string* data;
    // May stand past the end, since SeekMem does not clamp it; ReadMem copes with that.
    toff_t at = 0;
};
// Hands out no more than is left: with 100 bytes and the position at 90, a request for 20 gets 10.
// The position is clamped before the subtraction, so from 120 the remainder is 0 and not a huge
// unsigned number.
tsize_t ReadMem(thandle_t h, tdata_t buf, tsize_t n) {
    auto* m = static_cast<MemoryFile*>(h);
    const auto left = static_cast<tsize_t>(m->data->size() - std::min<toff_t>(m->at, m->data->size()));
    const tsize_t count = std::min(n, left);
    if (count > 0) std::memcpy(buf, m->data->data() + m->at, static_cast<std::size_t>(count));
    m->at += static_cast<toff_t>(count);
    return count;
}
tsize_t WriteMem(thandle_t, tdata_t, tsize_t) { return 0; }
toff_t SeekMem(thandle_t h, toff_t off, int whence) {
    auto* m = static_cast<MemoryFile*>(h);
    if (whence == SEEK_SET)
        m->at = off;
    else if (whence == SEEK_CUR)
        m->at += off;
    else
        m->at = m->data->size() + off;
    return m->at;
}
// Nothing to release: the MemoryFile lives on CheckTiff's stack.
int CloseMem(thandle_t) { return 0; }
toff_t SizeMem(thandle_t h) { return static_cast<MemoryFile*>(h)->data->size(); }
// Zero says that the file cannot be mapped, so libtiff fetches its data through ReadMem.
int MapMem(thandle_t, tdata_t*, toff_t*) { return 0; }
void UnmapMem(thandle_t, tdata_t, toff_t) {}

void CheckTiff(const std::string& f, const PictureView& p) {
    // 4-bit pictures lose the columns past the last multiple of four; none left is a file
    // no reader takes (and none needs to).
    const int width = p.bitsPerPixel == 4 ? p.width / 4 * 4 : p.width;
    // A 4-bit picture 7 wide is checked over 4 columns; one 3 wide keeps none and is skipped.
    if (width == 0) return;
    // Silences libtiff's messages for the whole process; failures still show in the return values
    // tested below.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    MemoryFile memory{&f};
    TIFF* tif =
        TIFFClientOpen("fuzz.tif", "rm", &memory, ReadMem, WriteMem, SeekMem, CloseMem, SizeMem, MapMem, UnmapMem);
    Require(tif != nullptr, "libtiff refuses the file");
    std::uint32_t w = 0, h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    Require(static_cast<int>(w) == width && static_cast<int>(h) == p.height, "TIFF size");
    std::vector<std::uint32_t> raster(static_cast<std::size_t>(w) * h);
    // The top-left orientation puts the picture's first row first in the raster, matching topRow.
    // The final 0 lets libtiff go on after a decoding error, so damaged pixels are left for the
    // colour comparison to find.
    Require(TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 0) != 0,
            "libtiff cannot read the rows");
    // The raster already holds all pixels, so the handle can go before the comparison.
    TIFFClose(tif);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = raster[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)];
            const Rgb got{static_cast<std::uint8_t>(TIFFGetR(v)), static_cast<std::uint8_t>(TIFFGetG(v)),
                          static_cast<std::uint8_t>(TIFFGetB(v))};
            Rgb want = ColourAt(p, x, y);
            // Bilevel files keep the bits, black for 0 and white for 1, whatever the palette says.
            if (p.bitsPerPixel == 1) want = IndexAt(p, x, y) == 0 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
            if (got != want) Fail("TIFF colour", Where("tif", p, x, y));
        }
}

// Runs one writer into memory and returns the file's bytes. A SaveError is accepted only for an
// empty picture and then yields an empty string, dropping anything already written; another
// exception is not caught and ends the run.
template <typename Write>
std::string Written(const PictureView& p, const char* format, Write&& write) {
    std::stringstream out(std::ios::in | std::ios::out | std::ios::binary);
    try {
        write(static_cast<std::ostream&>(out));
    } catch (const pixmerle::SaveError& e) {
        Require(p.empty(), "a picture refused", Where(format, p, 0, 0) + ": " + e.what());
        return {};
    }
    return out.str();
}

}  // namespace

// The parameters are read in a fixed order, then whatever remains becomes pixels. The same picture
// goes through all four writers, and an empty one too, so that their refusal is tested as well.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pixmerle::fuzz::Input in(data, size);
    PictureView p;
    // Mostly small pictures (many runs), now and then up to 300 pixels a side.
    const auto side = [&in] {
        // Seven picks in eight give 0 to 32 pixels, the others 0 to 300. Zero is wanted: it makes
        // the empty picture.
        const std::uint8_t pick = in.byte();
        return pick < 224 ? pick % 33 : static_cast<int>(in.u16() % 301);
    };
    p.width = side();
    p.height = side();
    p.bitsPerPixel = Depths[in.byte() % Depths.size()];
    p.masks565 = in.flag();
    const int position = in.byte() % 101;
    const int stripes = in.byte() % 9;  // 0: as the writer chooses
    std::vector<PaletteEntry> palette;
    if (p.bitsPerPixel <= 8) {
        // Short tables too: entries past the end are black.
        const std::size_t entries = in.u16() % ((1U << p.bitsPerPixel) + 1);
        for (std::size_t i = 0; i < entries; ++i) palette.push_back({in.byte(), in.byte(), in.byte(), in.byte()});
    }
    p.palette = palette;
    // The pixels repeat the rest of the input (padding included): small inputs, large pictures.
    std::vector<std::uint8_t> bits(p.stride() * static_cast<std::size_t>(p.height));
    // Taken only after the last field is read, since both values depend on the reader's position.
    const std::uint8_t* rest = in.rest();
    const std::size_t restSize = in.restSize();
    // Without the restSize test the remainder would divide by zero when the fields used up the
    // input; the pixels then stay zero.
    for (std::size_t i = 0; i < bits.size() && restSize > 0; ++i) bits[i] = rest[i % restSize];
    p.bits = bits.empty() ? nullptr : bits.data();

    const std::string bmp = Written(p, "bmp", [&](std::ostream& o) { pixmerle::WriteBmpStream(o, p); });
    const std::string png = Written(p, "png", [&](std::ostream& o) {
        pixmerle::WritePngStreamInStripes(o, p, pixmerle::PngLevelForPosition(position), stripes);
    });
    const std::string jpeg = Written(p, "jpg", [&](std::ostream& o) {
        pixmerle::WriteJpegStream(o, p, pixmerle::JpegQualityForPosition(position));
    });
    const std::string tiff = Written(p, "tif", [&](std::ostream& o) { pixmerle::WriteTiffStream(o, p); });
    // Refusing with a SaveError and writing nothing both pass here. The checks below need a real
    // picture, so the run ends.
    if (p.empty()) {
        Require(bmp.empty() && png.empty() && jpeg.empty() && tiff.empty(), "a file for an empty picture");
        return 0;
    }
    CheckBmp(bmp, p);
    CheckPng(png, p);
    // JPEG is lossy, so its colours are not compared with the picture's; only the opening marker
    // FF D8 and a minimal length are.
    Require(jpeg.size() > 4 && static_cast<std::uint8_t>(jpeg[0]) == 0xFF && static_cast<std::uint8_t>(jpeg[1]) == 0xD8,
            "JPEG start of image");
    CheckTiff(tiff, p);
    return 0;
}
