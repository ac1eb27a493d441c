#include "settings/settings_store.h"

#include <algorithm>
#include <cctype>

namespace pixmerle {

std::optional<StoredSetting> DecodeSetting(SettingKind kind, const RegistryValue& value) {
    if (kind == SettingKind::Text) {
        if (value.type != regtype::String && value.type != regtype::ExpandString) return std::nullopt;
        const auto end = std::find(value.data.begin(), value.data.end(), std::uint8_t{0});
        return std::string(value.data.begin(), end);
    }
    if (value.type != regtype::Dword || value.data.size() != 4) return std::nullopt;
    std::uint32_t raw = 0;
    for (int i = 3; i >= 0; --i) raw = (raw << 8) | value.data[static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(raw);
}

std::string DirectoryPart(const std::string& path) {
    const auto last = path.find_last_of("\\:");
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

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
        if (value > limit) return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>(negative ? 0U - bits : bits);
}

}  // namespace pixmerle
