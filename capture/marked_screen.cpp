/*
 * Keeps two copies of the frozen picture: one with the finished marks burnt in, and a second that
 * adds the mark still being drawn. An update compares the marks, the drawing and the clip with
 * those it stored last time, then either rebuilds both copies or burns one new mark into the first
 * and repairs the changed boxes of the second. The second copy is restored from the first, so a
 * half-drawn mark needs no undoing of its own.
 */
#include "capture/marked_screen.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "capture/mark_burn.h"

namespace pixmerle {

namespace {

// The size test comes first because std::equal reads as many elements of `all` as `head` has.
bool startsWith(const std::vector<Mark>& all, const std::vector<Mark>& head) {
    return head.size() <= all.size() && std::equal(head.begin(), head.end(), all.begin());
}

}  // namespace

std::vector<Box> MarkedScreen::update(const PictureView& frozen, const std::vector<Mark>& marks,
                                      const std::optional<Mark>& drawing, const Box& clip, bool& ok) {
    ok = true;
    // Once a copy exists an empty list goes on from here, since removed marks still have to vanish
    // from the picture.
    if (committed_.empty() && marks.empty() && !drawing) return {};
    try {
        const bool fresh =
            committed_.empty() || committed_.view().width != frozen.width || committed_.view().height != frozen.height;
        // Burnt pixels cannot be taken back, so the short way needs the stored marks to be a
        // prefix of the new list with at most one more: A, B to A, B, C passes, A, B to A
        // rebuilds.
        if (fresh || clip != clip_ || !startsWith(marks, marks_) || marks.size() > marks_.size() + 1) {
            // A new frame, an undo or a redo: everything again, over the old and the new frame.
            const Box before = fresh ? Box{} : clip_;
            // rebuild() burns marks_ and drawing_, so both are set before the call.
            marks_ = marks;
            drawing_ = drawing;
            rebuild(frozen, clip);
            return {Bounds(before, clip)};
        }
        // drawing_ still holds the last call's mark here and must not be overwritten before this
        // comparison.
        std::vector<Box> changed = MarkChange(drawing_, drawing);
        if (marks.size() == marks_.size() + 1) {
            BurnMarks(PictureTarget::Of(committed_), {&marks.back(), 1}, clip_);
            marks_.push_back(marks.back());
            changed.push_back(MarkBounds(marks.back()));
        }
        for (Box& box : changed) box = Intersection(box, clip_);
        std::erase_if(changed, [](const Box& b) { return b.empty(); });
        drawing_ = drawing;
        refresh(changed, drawing);
        return changed;
    } catch (const std::bad_alloc&) {
        // The throw may come after a mark was burnt but before it was recorded, so both copies and
        // the stored state go together.
        clear();
        ok = false;
        return {clip};
    }
}

void MarkedScreen::clear() {
    committed_ = {};
    shown_ = {};
    marks_.clear();
    drawing_.reset();
    clip_ = {};
}

void MarkedScreen::rebuild(const PictureView& frozen, const Box& clip) {
    clip_ = clip;
    committed_ = PictureBuffer::copyOf(frozen);
    BurnMarks(PictureTarget::Of(committed_), marks_, clip_);
    shown_ = committed_;
    if (drawing_) BurnMarks(PictureTarget::Of(shown_), {&*drawing_, 1}, clip_);
}

void MarkedScreen::refresh(const std::vector<Box>& boxes, const std::optional<Mark>& drawing) {
    for (const Box& box : boxes) {
        // A redaction block is the mean of all its pixels: all of each block touched comes back.
        const Box area = drawing ? RedactionCover(*drawing, box, clip_) : box;
        copyCommitted(area);
        if (drawing) BurnMarks(PictureTarget::Of(shown_), {&*drawing, 1}, Intersection(area, clip_));
    }
}

void MarkedScreen::copyCommitted(const Box& box) {
    const PictureView from = committed_.view();
    const Box area = Intersection(box, {0, 0, from.width, from.height});
    if (area.empty()) return;
    const std::size_t stride = from.stride();
    std::uint8_t* to = shown_.bits().data();
    if (from.bitsPerPixel < 8) {
        // Packed pixels: whole rows, which is exact and rare.
        for (int y = area.top; y < area.bottom(); ++y) {
            const std::size_t at = static_cast<std::size_t>(from.height - 1 - y) * stride;
            std::memcpy(to + at, from.bits + at, stride);
        }
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(from.bitsPerPixel / 8);
    for (int y = area.top; y < area.bottom(); ++y) {
        // Rows are stored bottom-up: in a picture 100 high at 24 bits, the pixel at x 5, y 0
        // starts at 99 * stride + 15.
        const std::size_t at =
            static_cast<std::size_t>(from.height - 1 - y) * stride + static_cast<std::size_t>(area.left) * bytes;
        std::memcpy(to + at, from.bits + at, static_cast<std::size_t>(area.width) * bytes);
    }
}

}  // namespace pixmerle
