#pragma once
// Burns marks into a picture: the one drawing of them, for the selection window's inside of the
// frame and for the saved picture alike, so that what is seen is what is saved.
#include <cstdint>
#include <span>

#include "capture/box.h"
#include "capture/marks.h"
#include "core/picture.h"
#include "core/picture_buffer.h"

namespace pixmerle {

// Pixels the burn may change, in the layout of PictureView (rows bottom-up), lying at
// (left, top) in the marks' coordinates.
struct PictureTarget {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
    bool masks565 = false;
    std::span<const PaletteEntry> palette;
    std::uint8_t* bits = nullptr;
    int left = 0;
    int top = 0;

    [[nodiscard]] static PictureTarget Of(PictureBuffer& picture, int left = 0, int top = 0);
    [[nodiscard]] Box box() const { return {left, top, width, height}; }
};

// Draws the marks one after another into the target, each cut to `clip`: a redaction reads
// what the marks before it left. A redaction's blocks are the `size` squares from its
// rectangle's top-left corner; each becomes the mean of its pixels inside rectangle and clip,
// and the target must hold every such pixel of a block it touches (see RedactionCover).
void BurnMarks(const PictureTarget& target, std::span<const Mark> marks, const Box& clip);

// `area` grown so that it holds every redaction block of `mark` it touches, cut to the
// rectangle and `clip`; `area` itself when the mark is no redaction.
[[nodiscard]] Box RedactionCover(const Mark& mark, const Box& area, const Box& clip);

// A copy of the picture with the marks, given in its own coordinates, burnt in; empty when
// there is no memory for it.
[[nodiscard]] PictureBuffer BurnedCopy(const PictureView& picture, std::span<const Mark> marks);

}  // namespace pixmerle
