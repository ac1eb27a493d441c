#pragma once
// A capture: the grabbed picture and the moment its key was seen, moved from the grab through
// the pipeline, never copied.
#include <cstdint>
#include <memory>
#include <utility>

#include "core/picture.h"
#include "core/picture_buffer.h"
#include "platform/clock.h"
#include "platform/screen.h"

namespace pixmerle {

class Capture {
public:
    // What holds the pixels: a DIB section on Windows (GDI draws the stamp into it), a buffer
    // in the tests. Only the platform that made it looks behind `view`.
    class Pixels {
    public:
        virtual ~Pixels() = default;
        [[nodiscard]] virtual PictureView view() const = 0;
    };

    Capture() = default;
    explicit Capture(std::unique_ptr<Pixels> pixels, LocalTime moment = {})
        : pixels_(std::move(pixels)), moment_(moment) {}

    // Empty when there is no picture.
    [[nodiscard]] PictureView view() const { return pixels_ ? pixels_->view() : PictureView{}; }
    [[nodiscard]] bool empty() const { return view().empty(); }
    [[nodiscard]] Pixels* pixels() const { return pixels_.get(); }
    // When the capture's key was seen: the stamp's and the file name's time.
    [[nodiscard]] const LocalTime& moment() const { return moment_; }
    void setMoment(const LocalTime& moment) { moment_ = moment; }
    // Where the picture's top-left pixel was on the screen (the pointer, the pin).
    [[nodiscard]] ScreenPoint origin() const { return origin_; }
    void setOrigin(ScreenPoint origin) { origin_ = origin; }
    // The pixels to draw into (the pointer): the capture's own, in the view's layout; null when
    // empty. Only the window's thread draws, before the capture goes on to the writers.
    [[nodiscard]] std::uint8_t* drawableBits() const { return const_cast<std::uint8_t*>(view().bits); }

private:
    std::unique_ptr<Pixels> pixels_;
    LocalTime moment_;
    ScreenPoint origin_;
};

// A picture kept out of the memory the program works in (the last capture, kept for a pin):
// on Windows a section of the paging file with no view mapped, so an idle program's working
// set does not carry it.
class ParkedPicture {
public:
    virtual ~ParkedPicture() = default;
    // A copy in memory again; empty when it cannot be had. Throws std::bad_alloc.
    [[nodiscard]] virtual PictureBuffer take() const = 0;
};

// Makes captures in the platform's own storage.
class Grabber {
public:
    virtual ~Grabber() = default;
    // The whole primary display; empty when no picture could be made.
    [[nodiscard]] virtual Capture grabScreen() = 0;
    // The foreground window's outer rectangle, not clipped to the screen; empty when there is
    // no foreground window.
    [[nodiscard]] virtual Capture grabForegroundWindow() = 0;
    // A picture made elsewhere (the selection's crop) in the platform's storage; empty when
    // it cannot be held.
    [[nodiscard]] virtual Capture adopt(PictureBuffer picture) = 0;
    // A copy of the picture parked; null when it cannot be kept.
    [[nodiscard]] virtual std::unique_ptr<ParkedPicture> park(const PictureView& picture) = 0;
    // Whether the grabs of an HDR display read it through desktop duplication, mapped to what
    // an SDR desktop shows (on until turned off), or as every other display.
    virtual void setHdrCapture(bool on) = 0;
};

}  // namespace pixmerle
