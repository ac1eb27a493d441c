/*
 * Looks up what a combination of modifiers does in a constant table and paces the rows that repeat
 * while the key is held. CaptureKeyPress keeps the pacing state between ticks, and released()
 * makes the next read act at once.
 */
#include "app/capture_keys.h"

#include <algorithm>
#include <iterator>

namespace pixmerle {

namespace {

CaptureRequest grab(CaptureSource source) {
    CaptureRequest request;
    request.source = source;
    return request;
}

using Action = CaptureKeyAction;

// ctrl, alt, shift -> what Print Screen does.
const CaptureKeyRow CaptureKeys[] = {
    {{false, false, false}, Action::Capture, grab(CaptureSource::Screen), true, true},
    {{false, true, false}, Action::Capture, grab(CaptureSource::Window), true, true},
    {{true, false, false}, Action::Capture, grab(CaptureSource::Area), false, true},
    {{false, false, true}, Action::OpenSettings, {}, false, false},
    {{true, true, false}, Action::Nothing, {}, false, false},
    {{true, false, true}, Action::Nothing, {}, false, false},
    {{false, true, true}, Action::Nothing, {}, false, false},
    {{true, true, true}, Action::Nothing, {}, false, false},
};

}  // namespace

const CaptureKeyRow& CaptureKeyFor(CaptureModifiers modifiers) {
    const auto* row = std::find_if(std::begin(CaptureKeys), std::end(CaptureKeys),
                                   [modifiers](const CaptureKeyRow& r) { return r.modifiers == modifiers; });
    return *row;  // the table names all eight combinations
}

const CaptureKeyRow* CaptureKeyPress::due(CaptureModifiers modifiers, Clock& clock) {
    const CaptureKeyRow& row = CaptureKeyFor(modifiers);
    // Such a row leaves held_ and repeatAt_ untouched.
    if (!row.repeats) return &row;
    const std::uint64_t now = clock.milliseconds();
    // A press read at 1000 sets repeatAt_ to 1500: a tick at 1450 gives null, one at 1500 acts and
    // moves it to 2000. The repeating rows share this pause.
    if (held_ && now < repeatAt_) return nullptr;
    held_ = true;
    repeatAt_ = now + CaptureRepeatMs;
    return &row;
}

}  // namespace pixmerle
