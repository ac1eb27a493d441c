#pragma once
// The settings-removal tool: deletes the program's settings key and autorun values.
#include <string>
#include <vector>

#include "platform/registry.h"

namespace pixmerle::pixwipe {

// What the tool asks of the system besides the registry.
class WipeHost {
public:
    virtual ~WipeHost() = default;
    [[nodiscard]] virtual std::string defaultLanguageName() = 0;
    // A top-level window titled exactly "Pixmerle" exists.
    [[nodiscard]] virtual bool programRunning() = 0;
    // flags as MessageBox takes them; returns its result.
    virtual int messageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
};

// How a pass went; with /S it is the exit code (the pass with boxes always exits with 0).
enum class Outcome : int {
    Removed = 0,         // the settings key and the autorun values are gone (or there were none)
    NotRemoved = 1,      // the settings key outlived its deletion
    ProgramRunning = 2,  // nothing touched
    Declined = 3,        // the user answered No
};

// /S (any case) among the arguments: no boxes, the question taken as answered Yes. The
// uninstaller removes the settings this way.
[[nodiscard]] bool SilentRequested(const std::vector<std::string>& args);

// One pass: language, running check, question, removal, report.
Outcome Run(WipeHost& host, Registry& registry, bool silent = false);

}  // namespace pixmerle::pixwipe
