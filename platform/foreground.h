#pragma once
#include "platform/types.h"

namespace pixmerle {

// Bringing one of the program's windows to the foreground, which the system may refuse: a
// program that has not received the last input may not take it (the foreground lock).
class Foreground {
public:
    virtual ~Foreground() = default;
    // Asks, in the way the system allows at this moment, for the window to become the foreground
    // window; whether it is afterwards.
    virtual bool bringToForeground(WindowId window) = 0;
};

}  // namespace pixmerle
