/*
 * Builds autosave names and finds one that is free. ComposeBasePath joins the directory and
 * GeneratedName into a path without an extension, and FreeBasePath tests that path under each
 * image format's extension through the caller's fileExists. AdvancedNumber turns the number
 * field's text into the next one. Nothing is stored here: each result depends on the arguments and
 * on what fileExists answers.
 */
#include "output/naming.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "output/image_formats.h"

namespace pixmerle {

namespace {

// For a non-negative value the remainder keeps the width at two: 7 gives "07", 2024 gives "24".
std::string twoDigits(int value) {
    char out[8];
    std::snprintf(out, sizeof out, "%02d", value % 100);
    return out;
}

std::string datePart(const LocalTime& t) {
    return twoDigits(t.day) + "," + twoDigits(t.month) + "," + twoDigits(t.year % 100);
}

std::string timePart(const LocalTime& t) {
    return twoDigits(t.hour) + "-" + twoDigits(t.minute) + "-" + twoDigits(t.second);
}

// One existing file is enough: shot.png makes "shot" taken for a BMP save as well.
bool anyTaken(const std::string& base, const std::function<bool(const std::string&)>& fileExists) {
    return std::ranges::any_of(ImageFormats(),
                               [&](const ImageFormat& format) { return fileExists(base + format.extension); });
}

}  // namespace

std::string GeneratedName(int nameFormat, const LocalTime& time, const std::string& text, const std::string& number) {
    switch (nameFormat) {
        case NameDateTime: return datePart(time) + "(" + timePart(time) + ")";
        case NameTimeDate: return timePart(time) + "(" + datePart(time) + ")";
        case NameTextNumber: return text + number;
        default: return {};
    }
}

std::string ComposeBasePath(const std::string& directory, int nameFormat, const LocalTime& time,
                            const std::string& text, const std::string& number) {
    // Tested before joining, as GeneratedName's empty result would otherwise leave the directory
    // and a backslash as the path.
    if (nameFormat < NameDateTime || nameFormat > NameTextNumber) return {};
    return directory + "\\" + GeneratedName(nameFormat, time, text, number);
}

std::string FreeBasePath(const std::string& basePath, const std::function<bool(const std::string&)>& fileExists,
                         long long lastSuffix) {
    if (!anyTaken(basePath, fileExists)) return basePath;
    // Gaps are filled: with the plain name, (1), (2) and (4) taken, the result ends in (3).
    for (long long n = 1; n <= lastSuffix; ++n) {
        std::string candidate = basePath + "(" + std::to_string(n) + ")";
        if (!anyTaken(candidate, fileExists)) return candidate;
    }
    return basePath + "(" + std::to_string(lastSuffix + 1) + ")";
}

std::size_t SystemPathLength(const std::string& path) {
    std::size_t units = 0;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) add nothing. C3 A9 counts 1; F0 9F 98 80 counts 2, its
        // lead byte passing both tests.
        if ((byte & 0xC0) != 0x80) ++units;  // a lead byte starts a character
        if (byte >= 0xF0) ++units;           // beyond the basic plane: a surrogate pair
    }
    return units;
}

std::string AdvancedNumber(const std::string& number) {
    // Decimal with an optional sign, within 32 bits: what the field's integer conversion takes.
    std::string_view digits = number;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Empty text and a lone sign both end here.
    if (digits.empty()) throw NumberConversionError(number);
    long long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') throw NumberConversionError(number);
        value = value * 10 + (c - '0');
        // Tested after each digit, so value stays below 22 billion and cannot overflow however
        // long the text is. 2147483648 passes here because it is valid after a minus; the test
        // after the sign is applied refuses it as a positive number.
        if (value > 2'147'483'648LL) throw NumberConversionError(number);
    }
    if (negative) value = -value;
    if (value > 2'147'483'647LL) throw NumberConversionError(number);
    const long long next = value + 1;
    // Leading zeros and a plus sign are lost: "007" gives "8", "-5" gives "-4". Every number from
    // 999999999 up gives "0".
    return next > LastSuffix ? std::string("0") : std::to_string(next);
}

// Refuses the nine printable characters that Windows forbids in file names; control characters
// such as backspace pass.
bool TextKeyAllowed(char key) { return std::string_view("/\\*|?\"<>:").find(key) == std::string_view::npos; }

bool NumberKeyAllowed(char key) { return (key >= '0' && key <= '9') || key == '\b' || key == '.'; }

}  // namespace pixmerle
