/*
 * Expands a date pattern, picked by its index in the format list, into text for a given moment.
 * The pattern is scanned once from left to right, and a doubled letter is replaced by two digits.
 * The one piece of state carried along is the last letter pair, which decides whether mm means
 * month or minute.
 */
#include "inscription/date_format.h"

#include <array>

namespace pixmerle {

namespace {

// The order must match the list shown to the user, because only the item index links the two.
constexpr std::array<std::string_view, DateTimeFormatCount> FormatStrings{
    "dd.mm.yy (hh:mm:ss)", "dd.mm.yy (hh:mm)", "dd.mm (hh:mm:ss)", "dd.mm (hh:mm)", "dd.mm.yy", "dd.mm",
    "hh:mm:ss (dd.mm.yy)", "hh:mm:ss (dd.mm)", "hh:mm (dd.mm.yy)", "hh:mm (dd.mm)", "hh:mm:ss", "hh:mm"};

// 2024 gives "24" and 7 gives "07". The remainder is taken before the sign is dropped, so the
// negation cannot overflow.
void appendTwoDigits(std::string& out, int value) {
    value %= 100;
    if (value < 0) value = -value;
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view DateTimeFormatString(int index) {
    if (index < 0 || index >= DateTimeFormatCount) return {};
    return FormatStrings[static_cast<std::size_t>(index)];
}

std::string FormatDateTime(std::string_view format, const LocalTime& time, std::string_view timeSeparator) {
    std::string out;
    char lastPair = 0;  // the letter of the last pair: separators between do not reset it
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = lower(format[i]);
        if (c == ':') {
            out += timeSeparator;
            continue;
        }
        const bool pair = i + 1 < format.size() && lower(format[i + 1]) == c;
        int value = -1;
        if (pair) {
            switch (c) {
                case 'd': value = time.day; break;
                case 'm': value = lastPair == 'h' ? time.minute : time.month; break;
                case 'y': value = time.year; break;
                case 'h': value = time.hour; break;
                case 's': value = time.second; break;
                default: break;
            }
        }
        // Copied from the format itself, not from the lowered letter, so literal text keeps its
        // case.
        if (value < 0) {
            out += format[i];
            continue;
        }
        appendTwoDigits(out, value);
        lastPair = c;
        // Steps over the pair's second letter; the loop steps over the first.
        ++i;
    }
    return out;
}

}  // namespace pixmerle
