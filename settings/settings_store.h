#pragma once
// The registry settings store: its key, the kinds of its values, and how a stored value is read.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/registry.h"

namespace pixmerle {

inline constexpr const char* SettingsKeyPath = "Software\\Pixmerle";

enum class SettingKind { Flag, Integer, Text };

// A stored value decoded as its kind: a number for flags and integers, or a text.
using StoredSetting = std::variant<std::int32_t, std::string>;

// The one reading of a stored value. Only the kind asked for is read: a DWORD must be exactly
// four bytes, a text REG_SZ or REG_EXPAND_SZ (up to its first zero); anything else is none, and
// whatever holds the value keeps its state.
[[nodiscard]] std::optional<StoredSetting> DecodeSetting(SettingKind kind, const RegistryValue& value);

}  // namespace pixmerle
