#pragma once
// What Print Screen does with each combination of modifiers: one row per combination.
#include <cstdint>

#include "capture/capture_request.h"
#include "platform/clock.h"

namespace pixmerle {

// The modifiers held with Print Screen.
struct CaptureModifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool operator==(const CaptureModifiers&) const = default;
};

enum class CaptureKeyAction {
    Nothing,       // the combination means nothing
    Capture,       // the row's request goes to the pipeline
    OpenSettings,  // the settings page, the window shown
};

struct CaptureKeyRow {
    CaptureModifiers modifiers;
    CaptureKeyAction action = CaptureKeyAction::Nothing;
    CaptureRequest request;  // what Capture asks for
    // Acts on a new press and, held, again every CaptureRepeatMs; otherwise on every tick the
    // combination is held (what it does then is done already: the selection is open, the
    // settings page is shown).
    bool repeats = false;
    // The capture priority is raised before the action, and is normal again when the capture ends.
    bool raisesPriority = false;
};

// The row of these modifiers; every combination has one.
[[nodiscard]] const CaptureKeyRow& CaptureKeyFor(CaptureModifiers modifiers);

// A held Print Screen captures again after this pause.
inline constexpr std::uint64_t CaptureRepeatMs = 500;

// Print Screen read down on a tick: whether its row acts now. A new press acts at once, also
// within the pause after the last capture; a held key acts again every CaptureRepeatMs. The
// pause was once the poll timer's interval, which swallowed a press that came and went inside it.
class CaptureKeyPress {
public:
    // Let go, or pressed again, since the last tick: the next read is a new press.
    void released() { held_ = false; }
    // The row of the modifiers held, when it acts on this tick; none while a repeating row waits.
    [[nodiscard]] const CaptureKeyRow* due(CaptureModifiers modifiers, Clock& clock);

private:
    bool held_ = false;  // seen down since its last capture; acts again at repeatAt_
    std::uint64_t repeatAt_ = 0;
};

}  // namespace pixmerle
