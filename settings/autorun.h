#pragma once
// Autorun registration under the system's Run key.
#include <string>

namespace pixmerle {

class Registry;

inline constexpr const char* RunKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* AutorunValueName = "Pixmerle";

struct AutorunOutcome {
    bool refused = false;             // asked for and not written (the caller says so)
    bool keptUnderOtherRoot = false;  // refused, and the other root's entry still starts the program
};

// When enabled, writes the quoted executable path under the root of the scope (0 all users,
// anything else the current user) and then removes the value under the other root; a refused
// write leaves the other root's entry as it was. When disabled, removes the value under both
// roots. A Run key that cannot be opened is skipped without a word.
AutorunOutcome UpdateAutorun(Registry& registry, const std::string& exePath, bool enabled, int scopeIndex);

}  // namespace pixmerle
