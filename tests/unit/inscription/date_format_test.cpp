/*
 * Checks how a list index becomes a format string and how that string, a moment and a time
 * separator become the finished text. List formats pass through DateTimeFormatString and then
 * FormatDateTime, while hand-written ones go straight to the second function.
 */
#include <gtest/gtest.h>

#include "inscription/date_format.h"

namespace pixmerle {
namespace {

constexpr LocalTime Moment{2004, 10, 30, 14, 5, 9, 0};

TEST(DateFormat, TwelveFormatsWithEitherSeparator) {
    struct Row {
        int index;
        const char* colon;
        const char* dot;  // the same moment with "." as the time separator
    };
    const Row rows[] = {
        {0, "30.10.04 (14:05:09)", "30.10.04 (14.05.09)"},
        {1, "30.10.04 (14:05)", "30.10.04 (14.05)"},
        {2, "30.10 (14:05:09)", "30.10 (14.05.09)"},
        {3, "30.10 (14:05)", "30.10 (14.05)"},
        {4, "30.10.04", "30.10.04"},
        {5, "30.10", "30.10"},
        {6, "14:05:09 (30.10.04)", "14.05.09 (30.10.04)"},
        {7, "14:05:09 (30.10)", "14.05.09 (30.10)"},
        {8, "14:05 (30.10.04)", "14.05 (30.10.04)"},
        {9, "14:05 (30.10)", "14.05 (30.10)"},
        {10, "14:05:09", "14.05.09"},
        {11, "14:05", "14.05"},
    };
    for (const Row& row : rows) {
        const auto format = DateTimeFormatString(row.index);
        EXPECT_EQ(FormatDateTime(format, Moment, ":"), row.colon) << row.index;
        EXPECT_EQ(FormatDateTime(format, Moment, "."), row.dot) << row.index;
    }
}

// The letters mm mean minutes if the last field before them was the hour, otherwise the month. For
// 2 January 03:04, "hhmm" gives 0304 but "ddmm" gives 0201.
TEST(DateFormat, MinutesOnlyRightAfterHours) {
    const LocalTime t{2009, 1, 2, 3, 4, 5, 0};
    EXPECT_EQ(FormatDateTime("hhmm", t, ":"), "0304");
    EXPECT_EQ(FormatDateTime("hh (mm)", t, ":"), "03 (04)");  // separators between keep the hour
    EXPECT_EQ(FormatDateTime("ddmm", t, ":"), "0201");
    EXPECT_EQ(FormatDateTime("mm hh", t, ":"), "01 03");
    EXPECT_EQ(FormatDateTime("yy", LocalTime{2100, 1, 1, 0, 0, 0, 0}, ":"), "00");
}

TEST(DateFormat, IndexOutsideTheListFormatsNothing) {
    // Both neighbours of the valid range 0 to 11 are tried, so an off-by-one bound shows up.
    for (int index : {-1, 12, 1000}) EXPECT_EQ(FormatDateTime(DateTimeFormatString(index), Moment, ":"), "");
}

}  // namespace
}  // namespace pixmerle
