#pragma once
#include <string>
#include <vector>

#include "core/language.h"

namespace pixmerle {

class System {
public:
    virtual ~System() = default;
    // The process's command line split as the program's framework splits it (index 0: the exe).
    [[nodiscard]] virtual std::vector<std::string> commandLineArgs() = 0;
    // Full path of the running executable.
    [[nodiscard]] virtual std::string modulePath() = 0;
    // Name of the system's default language (VerLanguageName).
    [[nodiscard]] virtual std::string defaultLanguageName() = 0;
    [[nodiscard]] virtual std::string windowsDirectory() = 0;
    // Where the system's own programs live (rundll32.exe …).
    [[nodiscard]] virtual std::string systemDirectory() = 0;
    // The user's time separator, read afresh at every call (the ':' of time formats).
    [[nodiscard]] virtual std::string timeSeparator() = 0;
    // The system's build number as the system itself reports it (22000 and later: Windows 11).
    [[nodiscard]] virtual unsigned windowsBuild() = 0;
    // The program's own folder for what it keeps beside the settings (the event log, captures
    // that could not be saved): %LOCALAPPDATA%\Pixmerle. Empty when the system names none.
    [[nodiscard]] virtual std::string programDataFolder() = 0;
    // The system's own message for an error code, in the interface language where the system
    // has it, else in its default one; one line, empty when it has none.
    [[nodiscard]] virtual std::string errorMessage(unsigned long code, Language language) = 0;
};

}  // namespace pixmerle
