#pragma once
// The frozen picture with the marks burnt in, as the selection window shows it inside the frame:
// kept up to date piece by piece, so that a mark being drawn costs only what it changes.
#include <optional>
#include <vector>

#include "capture/box.h"
#include "capture/marks.h"
#include "core/picture.h"
#include "core/picture_buffer.h"

namespace pixmerle {

class MarkedScreen {
public:
    // Brings the picture to these marks, the one being drawn and the frame's clip, reading
    // the frozen picture; returns the boxes whose pixels changed. Nothing is kept while there
    // has never been a mark; false in `ok` when there was no memory (the picture is then empty).
    std::vector<Box> update(const PictureView& frozen, const std::vector<Mark>& marks,
                            const std::optional<Mark>& drawing, const Box& clip, bool& ok);
    // The picture to show inside the frame; empty while there is nothing marked.
    [[nodiscard]] PictureView view() const { return shown_.view(); }
    void clear();

private:
    void rebuild(const PictureView& frozen, const Box& clip);
    void refresh(const std::vector<Box>& boxes, const std::optional<Mark>& drawing);
    void copyCommitted(const Box& box);

    PictureBuffer committed_;  // the frozen picture with the marks
    PictureBuffer shown_;      // that with the mark being drawn
    std::vector<Mark> marks_;
    std::optional<Mark> drawing_;
    Box clip_;
};

}  // namespace pixmerle
