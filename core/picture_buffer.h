#pragma once
// An owned copy of a picture in the same DIB layout, for the windows that keep their own.
#include <cstdint>
#include <vector>

#include "core/picture.h"

namespace pixmerle {

class PictureBuffer {
public:
    PictureBuffer() = default;
    // Allocates a zeroed picture of that size and layout.
    PictureBuffer(int width, int height, int bitsPerPixel, bool masks565 = false)
        : width_(width),
          height_(height),
          bitsPerPixel_(bitsPerPixel),
          masks565_(masks565),
          bits_(PictureView::strideFor(width, bitsPerPixel) * static_cast<std::size_t>(height)) {}

    [[nodiscard]] static PictureBuffer copyOf(const PictureView& view) {
        PictureBuffer copy;
        if (view.empty()) return copy;
        copy.width_ = view.width;
        copy.height_ = view.height;
        copy.bitsPerPixel_ = view.bitsPerPixel;
        copy.masks565_ = view.masks565;
        copy.palette_.assign(view.palette.begin(), view.palette.end());
        copy.bits_.assign(view.bits, view.bits + view.stride() * static_cast<std::size_t>(view.height));
        return copy;
    }

    [[nodiscard]] PictureView view() const {
        if (bits_.empty()) return {};
        return {width_, height_, bitsPerPixel_, palette_, bits_.data(), masks565_};
    }
    [[nodiscard]] bool empty() const { return view().empty(); }
    // Rows bottom-up, as in the view.
    [[nodiscard]] std::vector<std::uint8_t>& bits() { return bits_; }
    [[nodiscard]] std::vector<PaletteEntry>& palette() { return palette_; }

private:
    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 24;
    bool masks565_ = false;
    std::vector<PaletteEntry> palette_;
    std::vector<std::uint8_t> bits_;
};

}  // namespace pixmerle
