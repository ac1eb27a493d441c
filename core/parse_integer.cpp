/*
 * Reads the text in one pass with a single index: blanks, one sign, a base prefix, then digits up
 * to the end. The first character that doesn't fit, a trailing blank included, ends it with no
 * value.
 */
#include "core/parse_integer.h"

#include <cctype>

namespace pixmerle {

std::optional<std::int32_t> ParseInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    unsigned base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Empty text, a lone sign or a bare "$" has no digits.
    if (i == text.size()) return std::nullopt;
    // Hexadecimal covers the whole 32-bit pattern; decimal the signed range.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFULL : (negative ? 0x80000000ULL : 0x7FFFFFFFULL);
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        unsigned digit = 0;
        if (std::isdigit(c) != 0)
            digit = c - '0';
        else if (base == 16 && std::isxdigit(c) != 0)
            digit = static_cast<unsigned>(std::tolower(c) - 'a' + 10);
        else
            return std::nullopt;
        value = value * base + digit;
        // Checking after each digit keeps the 64-bit product from overflowing.
        if (value > limit) return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(value);
    // Negating as unsigned lets "-2147483648" through: 0x80000000 negates to itself. "$FFFFFFFF"
    // gives -1.
    return static_cast<std::int32_t>(negative ? 0U - bits : bits);
}

}  // namespace pixmerle
