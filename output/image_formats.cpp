/*
 * Holds the output formats in one constant table and derives the lookups, the list entries and the
 * dialog filter from it. Callers reach an encoder through its row, whose function turns the slider
 * position into that writer's own setting or ignores it.
 */
#include "output/image_formats.h"

#include <array>

#include "output/bmp_writer.h"
#include "output/compression.h"
#include "output/jpeg_writer.h"
#include "output/png_writer.h"
#include "output/tiff/tiff_writer.h"

namespace pixmerle {

namespace {

// The slider tunes JPEG and PNG only; the list item of JPEG keeps its old spelling.
constexpr std::array<ImageFormat, 4> FormatRows{{
    {".bmp", "Windows Bitmap (*.bmp)", "Windows Bitmap (*.bmp)", false,
     [](std::ostream& out, const PictureView& picture, int) { WriteBmpStream(out, picture); }},
    {".jpg", "JPEG Image Flie (*.jpg)", "JPEG Image File (*.jpg)", true,
     [](std::ostream& out, const PictureView& picture, int position) {
         WriteJpegStream(out, picture, JpegQualityForPosition(position));
     }},
    {".png", "PNG Image File (*.png)", "PNG Image File (*.png)", false,
     [](std::ostream& out, const PictureView& picture, int position) {
         // The level falls as the slider rises: position 75 gives level 3, and 100 gives 0.
         WritePngStream(out, picture, PngLevelForPosition(position));
     }},
    {".tif", "TIFF Image File (*.tif)", "TIFF Image File (*.tif)", false,
     [](std::ostream& out, const PictureView& picture, int) { WriteTiffStream(out, picture); }},
}};

}  // namespace

// The span stays valid for the whole run, as the table has static storage.
std::span<const ImageFormat> ImageFormats() { return FormatRows; }

const ImageFormat* FormatAt(int index) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(FormatRows.size())) return nullptr;
    return &FormatRows[static_cast<std::size_t>(index)];
}

// Filter 1 is row 0; filter 0 becomes -1 and gets nullptr.
const ImageFormat* FormatOfFilter(int filterIndex) { return FormatAt(filterIndex - 1); }

std::vector<std::string> FormatListItems() {
    std::vector<std::string> items;
    for (const ImageFormat& format : FormatRows) items.emplace_back(format.listItem);
    return items;
}

std::string FormatDialogFilter() {
    std::string filter;
    for (const ImageFormat& format : FormatRows) {
        if (!filter.empty()) filter += '|';
        // A name and its pattern form a pair, so the bar added above only separates one pair from
        // the next.
        filter += std::string(format.filterName) + "|*" + format.extension;
    }
    return filter;
}

}  // namespace pixmerle
