#pragma once
// The registry settings store: the 44 values of the settings key, their kinds and orders.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pixmerle {

inline constexpr const char* SettingsKeyPath = "Software\\Pixmerle";

enum class SettingKind { Flag, Integer, Text };

struct SettingInfo {
    const char* name;
    SettingKind kind;
    int savePosition;  // 1-based place in the save order
};

inline constexpr std::size_t SettingCount = 44;

// The values in load order.
[[nodiscard]] const std::array<SettingInfo, SettingCount>& SettingsTable();

// Everything up to and including the last backslash or colon; empty without either.
[[nodiscard]] std::string DirectoryPart(const std::string& path);

// The framework's string-to-integer rule: optional blanks, sign, decimal digits or
// "$"/"0x" hexadecimal, nothing after; none when the text is no 32-bit integer.
[[nodiscard]] std::optional<std::int32_t> ParseInteger(const std::string& text);

}  // namespace pixmerle
