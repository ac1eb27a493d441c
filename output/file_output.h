#pragma once
// Every writer's file: written beside the target and put in its place once complete, with
// failures turned into SaveError.
#include <filesystem>
#include <ostream>

#include "output/save_error.h"
#include "platform/staged_file.h"

namespace pixmerle {

// Throws SaveError when an earlier write to `out` failed.
void CheckWritten(const std::ostream& out);

// The whole save of one file: `write` fills a temporary file in the target's folder, which
// then replaces the target. On any failure the temporary file is removed and an existing
// target is left exactly as it was.
template <typename Write>
void WriteOutputFile(const std::filesystem::path& path, Write&& write) {
    StagedFile file(path);
    if (!file.isOpen()) throw SaveError("cannot create the file");
    write(file.stream());
    CheckWritten(file.stream());
    if (!file.commit()) throw SaveError("cannot write or replace the file");
}

}  // namespace pixmerle
