#pragma once
// An event log that keeps its lines, callable from any thread, for the writers' own tests.
#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event_log.h"

namespace pixmerle::testing {

class RecordedLog : public EventLog {
public:
    void write(std::string_view event) override {
        const std::lock_guard lock(mutex_);
        lines_.emplace_back(event);
    }
    [[nodiscard]] std::vector<std::string> lines() {
        const std::lock_guard lock(mutex_);
        return lines_;
    }
    // Lines that start with `prefix`.
    [[nodiscard]] std::size_t count(std::string_view prefix) {
        const std::lock_guard lock(mutex_);
        return static_cast<std::size_t>(std::count_if(
            lines_.begin(), lines_.end(), [prefix](const std::string& l) { return l.starts_with(prefix); }));
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace pixmerle::testing
