/*
 * Serves one screen grab from desktop duplication, or answers false so that the caller turns to
 * GDI. grab refuses what needs no capture to judge, then calls duplicate between the duplication's
 * start and stop. duplicate waits for an image, checks its size and maps it row by row into the
 * target's memory. The mapping for the last white level and the last log line are kept between
 * grabs, so equal grabs neither rebuild the one nor repeat the other.
 */
#include "platform/hdr_capture_path.h"

#include <cmath>
#include <cstddef>

namespace pixmerle {

namespace {

// Right and bottom are exclusive, so an area may end exactly on the bounds. An empty or inverted
// area is refused as well, which keeps width and height above zero in duplicate.
bool inside(const ScreenRect& area, const ScreenRect& bounds) {
    return area.left >= bounds.left && area.top >= bounds.top && area.right <= bounds.right &&
           area.bottom <= bounds.bottom && area.right > area.left && area.bottom > area.top;
}

std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

bool HdrCapturePath::grab(const ScreenRect& area, const Target& target) {
    if (!enabled_) return fallBack("HDR capture is off");
    const DuplicatedOutput output = duplication_.describe();
    if (!output.failure.empty()) return fallBack(output.failure);
    if (!output.hdr) return fallBack("the primary display is SDR");
    // Only the primary output is duplicated: what lies beyond it is GDI's to take.
    if (!inside(area, output.desktop)) return fallBack("the area reaches beyond the primary display");
    // Whatever start made, stop lets go of, refused or not.
    const DuplicationStart started = duplication_.start();
    const bool done =
        started.failure.empty() ? duplicate(area, output, started.sdrWhiteNits, target) : fallBack(started.failure);
    // By now duplicate has read all it needs of the image, and its early returns leave nothing to
    // release.
    duplication_.stop();
    return done;
}

bool HdrCapturePath::duplicate(const ScreenRect& area, const DuplicatedOutput& output, double whiteNits,
                               const Target& target) {
    // The first frame after the start may carry the pointer alone, and a still desktop sends no
    // new frame at all: the image of the last frame that had one is the desktop as it is.
    bool haveImage = false;
    for (int wait = 0; wait < FrameWaits && !haveImage; ++wait) {
        std::string failure;
        switch (duplication_.acquire(FrameWaitMs, failure)) {
            case FrameOutcome::NewImage: haveImage = true; break;
            case FrameOutcome::NoNewImage:
            // An image from an earlier frame ends the wait; without one the loop waits again, five
            // times 100 ms at most.
            case FrameOutcome::Timeout: haveImage = duplication_.image().pixels != nullptr; break;
            case FrameOutcome::AccessLost:
                return fallBack(failure.empty() ? "desktop duplication lost its access" : failure);
            case FrameOutcome::Failed: return fallBack(failure);
        }
    }
    if (!haveImage) return fallBack("no desktop image came within " + std::to_string(FrameWaits * FrameWaitMs) + " ms");
    const HalfFloatImage image = duplication_.image();
    const int outputWidth = output.desktop.right - output.desktop.left;
    const int outputHeight = output.desktop.bottom - output.desktop.top;
    // Equal sizes keep the row and column offsets below within the image, since the area lies
    // inside the display.
    if (image.width != outputWidth || image.height != outputHeight)
        return fallBack("the desktop image is " + sizeText(image.width, image.height) + ", the display " +
                        sizeText(outputWidth, outputHeight));

    // Windows' SDR brightness slider runs from 80 to 480 nits.
    const double white = std::fmin(480.0, std::fmax(80.0, whiteNits));
    std::uint8_t* const bottomUpBgrx = target();
    if (bottomUpBgrx == nullptr) return fallBack("no memory for the picture");
    // Clamped levels are compared: 500 and 600 nits both become 480 and share one mapping.
    if (!map_ || map_->whiteNits() != white) map_.emplace(white);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // The image begins at the display's corner and has 8 bytes per pixel: an area 100 pixels
        // from the left edge starts 800 bytes into its row. Target rows run the other way, so with
        // a height of 50 row 0 is written as row 49.
        const auto* source = reinterpret_cast<const std::uint8_t*>(image.pixels) +
                             static_cast<std::size_t>(area.top - output.desktop.top + y) * image.rowBytes +
                             static_cast<std::size_t>(area.left - output.desktop.left) * 8;
        map_->mapRow(reinterpret_cast<const std::uint16_t*>(source),
                     bottomUpBgrx + static_cast<std::size_t>(height - 1 - y) * stride, static_cast<std::size_t>(width));
    }
    taken("Capture: the screen through HDR desktop duplication, SDR white at " +
          std::to_string(static_cast<int>(std::lround(white))) + " nits");
    return true;
}

bool HdrCapturePath::fallBack(const std::string& reason) {
    taken("Capture: the screen through GDI: " + reason);
    return false;
}

// Only the last line is remembered: a new reason or white level is logged, and so is a return to
// an earlier one.
void HdrCapturePath::taken(const std::string& line) {
    if (line == lastLine_) return;
    lastLine_ = line;
    log_.write(line);
}

}  // namespace pixmerle
