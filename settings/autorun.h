#pragma once
// Autorun registration under the system's Run key.
#include <string>

namespace pixmerle {

class Registry;

inline constexpr const char* RunKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* AutorunValueName = "Pixmerle";

// Removes the autorun value under both roots, then, when enabled, writes the quoted
// executable path under the root of the scope (0 all users, anything else the current
// user). A Run key that cannot be opened is skipped without a word. Returns false only when
// the value was asked for and could not be written (the caller says so).
bool UpdateAutorun(Registry& registry, const std::string& exePath, bool enabled, int scopeIndex);

}  // namespace pixmerle
