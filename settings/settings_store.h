#pragma once
// The registry settings store: the 45 values of the settings key, their kinds and orders, and
// how a stored value is read.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/registry.h"

namespace pixmerle {

inline constexpr const char* SettingsKeyPath = "Software\\Pixmerle";

enum class SettingKind { Flag, Integer, Text };

struct SettingInfo {
    const char* name;
    SettingKind kind;
    int savePosition;  // 1-based place in the save order
};

inline constexpr std::size_t SettingCount = 45;

// The values in load order; the number is the place in the save order.
inline constexpr std::array<SettingInfo, SettingCount> Settings{{
    SettingInfo{"Autorun", SettingKind::Flag, 1},
    SettingInfo{"AutorunMode", SettingKind::Integer, 2},
    SettingInfo{"AutosaveEnabled", SettingKind::Flag, 3},
    SettingInfo{"AutosaveBeep", SettingKind::Flag, 4},
    SettingInfo{"AutosaveDir", SettingKind::Text, 5},
    SettingInfo{"FileNameFormat", SettingKind::Integer, 6},
    SettingInfo{"GraphicsFormat", SettingKind::Integer, 7},
    SettingInfo{"LastSaveFormat", SettingKind::Integer, 8},
    SettingInfo{"LastSavePath", SettingKind::Text, 9},
    SettingInfo{"StayOnTop", SettingKind::Flag, 10},
    SettingInfo{"TrayIconEnabled", SettingKind::Flag, 11},
    SettingInfo{"QualityJPEG", SettingKind::Integer, 12},
    SettingInfo{"Coordinates", SettingKind::Flag, 13},
    SettingInfo{"WAVEFilePath", SettingKind::Text, 16},
    SettingInfo{"SoundMode", SettingKind::Integer, 17},
    SettingInfo{"InscriptionEnabled", SettingKind::Flag, 18},
    SettingInfo{"EnableDateTime", SettingKind::Flag, 19},
    SettingInfo{"DateTimeFormat", SettingKind::Integer, 20},
    SettingInfo{"InscriptionText", SettingKind::Text, 21},
    SettingInfo{"InscriptionFontName", SettingKind::Integer, 22},
    SettingInfo{"InscriptionFontSize", SettingKind::Integer, 23},
    SettingInfo{"InscriptionFontColor", SettingKind::Integer, 24},
    SettingInfo{"InscriptionBackGroundColor", SettingKind::Integer, 25},
    SettingInfo{"InscriptionTransporent", SettingKind::Flag, 26},
    SettingInfo{"InscriptionCoordinates", SettingKind::Integer, 27},
    SettingInfo{"InscriptionStyleBold", SettingKind::Flag, 28},
    SettingInfo{"InscriptionStyleItalic", SettingKind::Flag, 29},
    SettingInfo{"InscriptionStyleUnderline", SettingKind::Flag, 30},
    SettingInfo{"InscriptionStyleBoldStrikeOut", SettingKind::Flag, 31},
    SettingInfo{"ConfirmationOnClose", SettingKind::Flag, 35},
    SettingInfo{"InsX", SettingKind::Integer, 37},
    SettingInfo{"InsY", SettingKind::Integer, 38},
    SettingInfo{"PriorityChange", SettingKind::Flag, 32},
    SettingInfo{"PriorityClass", SettingKind::Integer, 33},
    SettingInfo{"Language", SettingKind::Integer, 36},
    SettingInfo{"PriorityAutoChange", SettingKind::Flag, 34},
    SettingInfo{"Name", SettingKind::Text, 40},
    SettingInfo{"ScreenshotNumber", SettingKind::Integer, 39},
    SettingInfo{"Rename", SettingKind::Flag, 41},
    SettingInfo{"ExecuteAfterSaving", SettingKind::Flag, 42},
    SettingInfo{"ExecuteMode", SettingKind::Integer, 43},
    SettingInfo{"Left", SettingKind::Integer, 14},
    SettingInfo{"Top", SettingKind::Integer, 15},
    SettingInfo{"CopyToClipboard", SettingKind::Flag, 44},
    SettingInfo{"CaptureNotice", SettingKind::Flag, 45},
}};

[[nodiscard]] inline const std::array<SettingInfo, SettingCount>& SettingsTable() { return Settings; }

// A stored value decoded as its kind: a number for flags and integers, or a text.
using StoredSetting = std::variant<std::int32_t, std::string>;

// Only the kind the table gives is read: a DWORD must be exactly four bytes, a text REG_SZ or
// REG_EXPAND_SZ; anything else is none, and the control keeps its state.
[[nodiscard]] std::optional<StoredSetting> DecodeSetting(SettingKind kind, const RegistryValue& value);

// Everything up to and including the last backslash or colon; empty without either.
[[nodiscard]] std::string DirectoryPart(const std::string& path);

// The framework's string-to-integer rule: optional blanks, sign, decimal digits or
// "$"/"0x" hexadecimal, nothing after; none when the text is no 32-bit integer.
[[nodiscard]] std::optional<std::int32_t> ParseInteger(const std::string& text);

}  // namespace pixmerle
