#pragma once
// Every writer's file: written beside the target and put in its place once complete, with
// failures turned into SaveError.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "output/save_error.h"
#include "platform/staged_file.h"

namespace pixmerle {

// Throws SaveError when an earlier write to `out` failed.
void CheckWritten(const std::ostream& out);

// A path as the report shows it.
[[nodiscard]] std::string Utf8Path(const std::filesystem::path& path);

// The two steps of every save; a SaveError names `shownPath` with the system's reason.
// `write` fills the staged file; throws when it could not be created or written. On any
// failure the staged file's destructor removes it and an existing target stays as it was.
void FillStagedFile(StagedFile& file, const std::string& shownPath, const std::function<void(std::ostream&)>& write);
// Puts the filled file in its target's place, replacing what was there.
void CommitStagedFile(StagedFile& file, const std::string& shownPath);

// The whole save of one file to `path`: both steps.
void WriteOutputFile(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write);

}  // namespace pixmerle
