#pragma once
// The program's log of what went wrong: one line per event.
#include <string_view>

namespace pixmerle {

class EventLog {
public:
    virtual ~EventLog() = default;
    virtual void write(std::string_view event) = 0;
};

}  // namespace pixmerle
