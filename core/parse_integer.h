#pragma once
// Text to a 32-bit integer by the framework's StrToInt rule.
#include <cstdint>
#include <optional>
#include <string>

namespace pixmerle {

// Optional blanks, sign, decimal digits or "$"/"0x" hexadecimal, nothing after; none when the
// text is no 32-bit integer.
[[nodiscard]] std::optional<std::int32_t> ParseInteger(const std::string& text);

}  // namespace pixmerle
