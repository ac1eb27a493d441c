/*
 * Encodes pictures with libpng and libjpeg, returning just the size of the result, and implements
 * a seekable stream buffer in memory. LibpngPng reads the picture's own rows and counts the output
 * without storing it. LibjpegJpeg needs packed RGB rows from the top down, which TopDownRgb
 * prepares, and lets the library allocate the output. MemorySink writes at a movable position and
 * grows its block as needed.
 */
#include "bench/peers.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>

namespace pixbench {

namespace {

struct PngSize {
    std::size_t bytes = 0;
};

// libpng calls this for each piece of output; the io pointer is the PngSize given to
// png_set_write_fn.
void CountPngBytes(png_structp png, png_bytep /*data*/, png_size_t length) {
    static_cast<PngSize*>(png_get_io_ptr(png))->bytes += length;
}

// Must be given although it does nothing: with a null flush function libpng falls back to its own,
// which takes the io pointer for a FILE.
void NoFlush(png_structp /*png*/) {}

}  // namespace

std::size_t LibpngPng(const pixmerle::PictureView& picture, int level) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngSize size;
    png_set_write_fn(png, &size, CountPngBytes, NoFlush);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);  // rows are B,G,R,x: drop x on the way
    for (int y = 0; y < picture.height; ++y) png_write_row(png, picture.topRow(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return size.bytes;
}

std::size_t LibjpegJpeg(const std::vector<std::uint8_t>& rgb, int width, int height, int quality) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // With a null pointer and a size of 0 the library allocates the block itself. Both variables
    // hold the final values only after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality comes
    // after, or it would be overwritten.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. At a width of 100, row 2
    // starts at byte 2 x 100 x 3 = 600.
    while (cinfo.next_scanline < cinfo.image_height) {
        auto* row = const_cast<JSAMPROW>(rgb.data() + static_cast<std::size_t>(cinfo.next_scanline) * width * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::free(out);  // NOLINT(cppcoreguidelines-no-malloc): libjpeg allocated it with malloc
    return outSize;
}

std::vector<std::uint8_t> TopDownRgb(const pixmerle::PictureView& picture) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(picture.width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* p = picture.topRow(y);
        // Turns B,G,R,x into R,G,B: the bytes 10, 20, 30, 0 become 30, 20, 10.
        for (int x = 0; x < picture.width; ++x, p += 4) rgb.insert(rgb.end(), {p[2], p[1], p[0]});
    }
    return rgb;
}

std::streamsize MemorySink::xsputn(const char* s, std::streamsize n) {
    const auto count = static_cast<std::size_t>(n);
    // Grows to twice what is needed, so that many small writes seldom reallocate: 200 bytes at
    // position 900 of a 1000-byte block make it 2200.
    if (pos_ + count > data_.size()) data_.resize((pos_ + count) * 2);
    std::memcpy(data_.data() + pos_, s, count);
    pos_ += count;
    // The size is the furthest byte written, so going back to patch a header doesn't shorten the
    // content.
    size_ = std::max(size_, pos_);
    return n;
}

MemorySink::int_type MemorySink::overflow(int_type c) {
    // An eof here carries no character to store; not_eof reports success.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    xsputn(&ch, 1);
    return c;
}

// Reading and writing share one position, so the mode is ignored. With 100 bytes written, an
// offset of -4 from the end gives 96; offset 0 from the current position just reports it.
MemorySink::pos_type MemorySink::seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode /*which*/) {
    const auto from = dir == std::ios_base::beg ? 0 : (dir == std::ios_base::end ? size_ : pos_);
    pos_ = static_cast<std::size_t>(static_cast<off_type>(from) + off);
    return static_cast<pos_type>(static_cast<off_type>(pos_));
}

MemorySink::pos_type MemorySink::seekpos(pos_type pos, std::ios_base::openmode which) {
    return seekoff(static_cast<off_type>(pos), std::ios_base::beg, which);
}

}  // namespace pixbench
