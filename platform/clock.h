#pragma once
#include <cstdint>

namespace pixmerle {

// A moment of the local calendar, as the system's local time gives it.
struct LocalTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool operator==(const LocalTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual LocalTime now() = 0;
    // Milliseconds of a steady count (since the system started): for intervals only.
    [[nodiscard]] virtual std::uint64_t milliseconds() = 0;
};

}  // namespace pixmerle
