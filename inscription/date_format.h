#pragma once
// The date-and-time part of the inscription: the twelve formats of the format list.
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace pixmerle {

inline constexpr int DateTimeFormatCount = 12;

// The format string of item `index` of the format list; empty outside 0..11.
[[nodiscard]] std::string_view DateTimeFormatString(int index);

// dd day, mm month (minute when the last letter pair before it was hh), yy year's last two
// digits, hh hour 00..23, ss second; ':' becomes `timeSeparator`; anything else is copied.
[[nodiscard]] std::string FormatDateTime(std::string_view format, const LocalTime& time,
                                         std::string_view timeSeparator);

}  // namespace pixmerle
