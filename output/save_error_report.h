#pragma once
// The one report of every failed save, in the interface language.
#include <exception>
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
    bool unexpected = false;  // neither a save's own error nor memory that ran out: worth a log line
};

// What the failed save was: it decides the path its report names and the code of an error that
// carries none.
enum class SaveKind {
    Chosen,    // Save: the file the user chose, whatever failed
    Autosave,  // the file or folder a save error names (none for an encoder's); else the folder
    Unqueued,  // its job could not even be queued (no memory, no thread): the path, out of memory
};

// Every save's failure as its report tells it: `error`, thrown by the save of `path`. A save error
// gives its system code, memory that ran out ERROR_NOT_ENOUGH_MEMORY, anything else no code.
[[nodiscard]] FailedSave FailedSaveFrom(const std::exception& error, const std::string& path, SaveKind kind);

}  // namespace pixmerle
