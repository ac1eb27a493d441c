#pragma once
// What Print Screen does with each combination of modifiers: one row per combination.
#include "capture/capture_request.h"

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

}  // namespace pixmerle
