// The capture on show (the preview page's picture), the failed captures that wait in memory
// for their turn on it, and the last capture parked for a pin.
#include <new>
#include <string>
#include <utility>

#include "app/capture_pipeline.h"
#include "output/preview_layout.h"

namespace pixmerle {

void CapturePipeline::showPreviewPicture() {
    const PictureView picture = capture_.view();
    window_.preview.setBounds(PreviewPictureBounds(picture.width, picture.height));
    window_.preview.pictureChanged();
}

void CapturePipeline::EmptyCurrentScreenshot() {
    // Off the preview page, still the last capture for a pin.
    if (!capture_.empty()) keepForPin(capture_);
    capture_ = {};
    unsavedOnShow_ = false;
    window_.preview.pictureChanged();
}

void CapturePipeline::keepForPin(const Capture& capture) {
    lastParked_.reset();
    try {
        lastParked_ = platform_.grabber.park(capture.view());
    } catch (const std::bad_alloc&) {
        lastParked_ = nullptr;
    }
    if (lastParked_ == nullptr) log().write("No copy of the capture kept for a pin: no memory for it");
    lastParkedOrigin_ = capture.origin();
}

CapturePipeline::LastCapture CapturePipeline::lastCapture() const {
    try {
        if (!capture_.empty()) return {PictureBuffer::copyOf(capture_.view()), capture_.origin()};
        if (lastParked_ != nullptr) return {lastParked_->take(), lastParkedOrigin_};
    } catch (const std::bad_alloc&) {
        platform_.log.write("Pin skipped: not enough memory to read the last capture back");
    }
    return {};
}

void CapturePipeline::putOnShow(Capture capture, bool onlyInMemory) {
    if (unsavedOnShow_ && !capture_.empty()) keepWaiting(std::move(capture_));
    capture_ = std::move(capture);
    lastParked_.reset();  // the one on show is the last now: one picture kept, not two
    unsavedOnShow_ = onlyInMemory;
    showPreviewPicture();
}

void CapturePipeline::keepWaiting(Capture capture) {
    if (unsaved_.size() >= MaxUnsavedInMemory) {
        log().write("Unsaved capture dropped: more than " + std::to_string(MaxUnsavedInMemory) + " wait in memory");
        unsaved_.pop_front();
    }
    unsaved_.push_back(std::move(capture));
}

void CapturePipeline::showNextUnsaved() {
    if (unsaved_.empty()) return;
    capture_ = std::move(unsaved_.front());
    unsaved_.pop_front();
    lastParked_.reset();
    unsavedOnShow_ = true;
    showPreviewPicture();
    window_.showPreview();
}

}  // namespace pixmerle
