#pragma once
// What went wrong, kept for whoever looks into it later: one line per event with its time.
// Events name paths, settings and system messages; never pictures, never the inscription text.
#include <string_view>

namespace pixmerle {

// The log's file in the program's data folder (System::programDataFolder).
inline constexpr const char* EventLogFileName = "pixmerle.log";

class EventLog {
public:
    virtual ~EventLog() = default;
    // Callable from any thread; never throws. A log that cannot be written loses the line.
    virtual void write(std::string_view event) = 0;
};

}  // namespace pixmerle
