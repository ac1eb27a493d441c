#pragma once
// What a capture is asked to be: every way in (the keys, the tray menu, the selection, the
// viewer) makes one of these, and the pipeline carries it from the grab to the last step.
// The defaults are a plain Print Screen.
#include <cstdint>
#include <optional>
#include <vector>

#include "capture/marks.h"

namespace pixmerle {

// What is grabbed.
enum class CaptureSource {
    Screen,  // the whole primary display
    Window,  // the foreground window's outer rectangle
    Area,    // the screen frozen first; the selection window crops it
};

// Where the picture goes after the grab.
enum class CaptureTarget {
    AsSettingsSay,  // autosaved when "Autosave" is checked, else the preview page
    PreviewOnly,    // the preview page, whatever the autosave says
};

struct CaptureRequest {
    // What.
    CaptureSource source = CaptureSource::Screen;
    // When: the grab waits this long after the request; 0 grabs at once.
    std::uint32_t delayMs = 0;
    // How: the pointer drawn into the picture; none: as the tray menu's "Include the mouse
    // pointer" says.
    std::optional<bool> withPointer;
    // How: the marks made in the selection, in the picture's coordinates, burnt in first.
    std::vector<Mark> marks;
    // Where.
    CaptureTarget target = CaptureTarget::AsSettingsSay;
    // A copy on the clipboard; none: as the tray menu's "Copy to clipboard" says.
    std::optional<bool> clipboard;
    // A balloon once the file is written; none: as the tray menu's "Notify after capture" says.
    std::optional<bool> notice;

    bool operator==(const CaptureRequest&) const = default;
};

}  // namespace pixmerle
