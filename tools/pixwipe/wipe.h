#pragma once
// The settings-removal tool: deletes the program's settings key and autorun values.
#include <string>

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

// One pass: language, running check, question, removal, report.
void Run(WipeHost& host, Registry& registry);

}  // namespace pixmerle::pixwipe
