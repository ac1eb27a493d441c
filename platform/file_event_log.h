#pragma once
// The event log as a file: UTF-8 lines "YYYY-MM-DD hh:mm:ss.mmm event", CRLF-ended so Notepad
// shows them. Bounded: when the file would pass its limit it becomes the ".old" file (replacing
// the one before) and a new one starts, so at most two files of that size are kept.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/event_log.h"

namespace pixmerle {

class FileEventLog : public EventLog {
public:
    static constexpr std::uintmax_t DefaultLimitBytes = 1024 * 1024;

    // `folder` is made when the first line is written; an empty one turns the log off.
    FileEventLog(std::filesystem::path folder, Clock& clock, std::uintmax_t limitBytes = DefaultLimitBytes);
    void write(std::string_view event) override;

    [[nodiscard]] std::filesystem::path current() const { return folder_ / EventLogFileName; }
    [[nodiscard]] std::filesystem::path older() const { return folder_ / "pixmerle.old.log"; }

private:
    bool append(const std::string& line);

    std::filesystem::path folder_;
    Clock& clock_;
    std::uintmax_t limit_;
    std::mutex mutex_;
    std::uintmax_t size_ = 0;
    bool sizeKnown_ = false;
};

// One line of the log: the time, then the event with its line breaks and other control
// characters made blanks (one event is one line, whatever a system message holds).
[[nodiscard]] std::string EventLogLine(const LocalTime& time, std::string_view event);

}  // namespace pixmerle
