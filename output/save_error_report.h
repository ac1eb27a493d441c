#pragma once
// The one report of every failed save, in the interface language.
#include <string>

#include "core/language.h"

namespace pixmerle {

[[nodiscard]] std::string SaveErrorCaption(Language language);
// Twelve lines joined by single carriage returns; some keep their trailing spaces.
[[nodiscard]] std::string SaveErrorText(Language language);
// The report's last line, below the fixed text: the path that could not be written and the
// system's own message for the error, either one alone when the other is not known.
[[nodiscard]] std::string SaveErrorDetail(const std::string& path, const std::string& systemMessage);

// What a failed save knows of its cause.
struct FailedSave {
    std::string path;
    unsigned long systemError = 0;
};

}  // namespace pixmerle
