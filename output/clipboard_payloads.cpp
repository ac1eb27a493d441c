/*
 * Encodes one picture into each clipboard format it can offer, as separate byte blocks in a list
 * whose order is the order of preference.
 */
#include "output/clipboard_payloads.h"

#include <sstream>
#include <string>
#include <utility>

#include "core/packed_dib.h"
#include "output/png_workspace.h"
#include "output/png_writer.h"

namespace pixmerle {

namespace {

std::vector<std::uint8_t> pngFile(const PictureView& picture) {
    PngWorkspace work;  // the saves' shared one may be in use on the writer's thread
    std::ostringstream out(std::ios::binary);
    WritePngStreamInWorkspace(out, picture, ClipboardPngLevel, work);
    // Moving the stream lets str() hand over its buffer instead of copying the whole file once
    // more.
    const std::string bytes = std::move(out).str();
    return {bytes.begin(), bytes.end()};
}

}  // namespace

std::vector<ClipboardData> ClipboardPayloads(const PictureView& picture) {
    std::vector<ClipboardData> formats;
    if (picture.empty()) return formats;
    formats.push_back({ClipboardFormat::Png, pngFile(picture)});
    formats.push_back({ClipboardFormat::Dib, PackedDib(picture)});
    // An empty result means the picture has no such form, so the format is left out.
    if (std::vector<std::uint8_t> v5 = PackedDibV5(picture); !v5.empty())
        formats.push_back({ClipboardFormat::DibV5, std::move(v5)});
    return formats;
}

}  // namespace pixmerle
