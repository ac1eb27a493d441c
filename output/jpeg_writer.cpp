#include "output/jpeg_writer.h"

// libjpeg's header needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <array>
#include <csetjmp>
#include <memory>
#include <optional>

#include "output/file_output.h"
#include "output/picture_check.h"
#include "output/rgb_rows.h"
#include "output/save_error.h"

namespace pixmerle {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to
// the setjmp in compress instead of calling exit().
struct ErrorManager {
    jpeg_error_mgr pub{};
    std::jmp_buf jump{};
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(errors->jump, 1);  // NOLINT(cppcoreguidelines-pro-bounds-array-to-pointer-decay): jmp_buf is an array
}

void outputMessage(j_common_ptr /*cinfo*/) {}  // a GUI program has nowhere to print warnings

// Compressed bytes go to a std::ostream through a fixed buffer.
struct Destination {
    jpeg_destination_mgr pub{};
    std::ostream* out = nullptr;
    std::array<JOCTET, 65536> buffer{};
};

void flush(j_compress_ptr cinfo, std::size_t count) {
    auto* dest = reinterpret_cast<Destination*>(cinfo->dest);
    dest->out->write(reinterpret_cast<const char*>(dest->buffer.data()), static_cast<std::streamsize>(count));
    if (!*dest->out) ERREXIT(cinfo, JERR_FILE_WRITE);
}

void initDestination(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<Destination*>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer.data();
    dest->pub.free_in_buffer = dest->buffer.size();
}

boolean emptyOutputBuffer(j_compress_ptr cinfo) {
    flush(cinfo, reinterpret_cast<Destination*>(cinfo->dest)->buffer.size());
    initDestination(cinfo);
    return TRUE;
}

void termDestination(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<Destination*>(cinfo->dest);
    flush(cinfo, dest->buffer.size() - dest->pub.free_in_buffer);
}

// Where each scan line comes from: the stored row itself when libjpeg can read its byte order,
// else a row converted to RGB.
struct RowSource {
    const PictureView* picture = nullptr;
    RgbRows* converted = nullptr;  // null when rows are read in place
    J_COLOR_SPACE space = JCS_RGB;
    int components = 3;

    [[nodiscard]] JSAMPROW row(int y) const {
        if (converted != nullptr) return const_cast<JSAMPROW>(converted->top(y));
        return const_cast<JSAMPROW>(picture->topRow(y));  // libjpeg only reads it
    }
};

RowSource chooseSource(const PictureView& p, std::optional<RgbRows>& converted) {
#ifdef JCS_EXTENSIONS
    // libjpeg-turbo converts BGR and BGRX itself, with the same arithmetic as from RGB.
    if (p.bitsPerPixel == 24) return {&p, nullptr, JCS_EXT_BGR, 3};
    if (p.bitsPerPixel == 32) return {&p, nullptr, JCS_EXT_BGRX, 4};
#endif
    converted.emplace(p);
    return {&p, &*converted, JCS_RGB, 3};
}

// Nothing with a destructor lives in this frame, so the longjmp out of libjpeg skips no
// cleanup. Returns false when libjpeg failed.
bool compress(jpeg_compress_struct& cinfo, ErrorManager& errors, Destination& dest, const RowSource& source,
              int quality) {
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = ErrorExit;
    errors.pub.output_message = outputMessage;
    if (setjmp(errors.jump) != 0) return false;  // NOLINT(cppcoreguidelines-pro-bounds-array-to-pointer-decay)
    jpeg_create_compress(&cinfo);
    dest.pub.init_destination = initDestination;
    dest.pub.empty_output_buffer = emptyOutputBuffer;
    dest.pub.term_destination = termDestination;
    cinfo.dest = &dest.pub;
    cinfo.image_width = static_cast<JDIMENSION>(source.picture->width);
    cinfo.image_height = static_cast<JDIMENSION>(source.picture->height);
    cinfo.input_components = source.components;
    cinfo.in_color_space = source.space;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = source.row(static_cast<int>(cinfo.next_scanline));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

}  // namespace

void WriteJpegStream(std::ostream& out, const PictureView& picture, int quality) {
    RequireEncodable(picture);
    std::optional<RgbRows> converted;
    const RowSource source = chooseSource(picture, converted);
    jpeg_compress_struct cinfo{};
    ErrorManager errors;
    auto dest = std::make_unique<Destination>();  // too big for a small Windows stack frame
    dest->out = &out;
    const bool ok = compress(cinfo, errors, *dest, source, quality);
    jpeg_destroy_compress(&cinfo);
    if (!ok) throw SaveError("JPEG compression failed");
    CheckWritten(out);
}

void WriteJpegFile(const std::filesystem::path& path, const PictureView& picture, int quality) {
    RequireEncodable(picture);  // before the file exists
    WriteOutputFile(path, [&](std::ostream& out) { WriteJpegStream(out, picture, quality); });
}

}  // namespace pixmerle
