#pragma once
// Which way a grab reads the screen: an HDR output through desktop duplication, mapped to
// what an SDR desktop shows, or GDI as ever. The log hears of each change of way, with the
// reason for GDI, never of each capture.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/hdr_to_sdr.h"
#include "platform/desktop_duplication.h"
#include "platform/event_log.h"
#include "platform/screen.h"

namespace pixmerle {

class HdrCapturePath {
public:
    // How long one wait for a frame lasts, and how many waits a grab makes before it gives up.
    static constexpr int FrameWaitMs = 100;
    static constexpr int FrameWaits = 5;

    HdrCapturePath(DesktopDuplication& duplication, EventLog& log) : duplication_(duplication), log_(log) {}

    // The "HdrCapture" setting: off, every grab is GDI's.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool enabled() const { return enabled_; }

    // Where the picture goes: 32-bit DIB rows of the area's size, bottom-up; null without memory.
    // Asked for only once the desktop image is at hand.
    using Target = std::function<std::uint8_t*()>;

    // Fills the target with `area` of an HDR output; false when the grab must be GDI's.
    [[nodiscard]] bool grab(const ScreenRect& area, const Target& target);

private:
    bool duplicate(const ScreenRect& area, const DuplicatedOutput& output, double whiteNits, const Target& target);
    bool fallBack(const std::string& reason);
    void taken(const std::string& line);

    DesktopDuplication& duplication_;
    EventLog& log_;
    bool enabled_ = true;
    std::string lastLine_;
    std::optional<HdrToSdr> map_;  // for the white level of the last HDR grab
};

}  // namespace pixmerle
