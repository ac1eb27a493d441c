#pragma once
// Process-wide state the three windows share.
#include "capture/selection_handoff.h"

namespace pixmerle {

struct SharedState {
    SelectionHandoff handoff = SelectionHandoff::Idle;
    bool quitRequested = false;
};

}  // namespace pixmerle
