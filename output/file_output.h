#pragma once
// Every writer's file: written beside the target and put in its place once complete, with
// failures turned into SaveError.
#include <filesystem>
#include <ostream>
#include <string>

#include "output/save_error.h"
#include "platform/staged_file.h"

namespace pixmerle {

// Throws SaveError when an earlier write to `out` failed.
void CheckWritten(const std::ostream& out);

// A path as the report shows it.
[[nodiscard]] std::string Utf8Path(const std::filesystem::path& path);

// The whole save of one file: `write` fills a temporary file in the target's folder, which
// then replaces the target. On any failure the temporary file is removed and an existing
// target is left exactly as it was.
template <typename Write>
void WriteOutputFile(const std::filesystem::path& path, Write&& write) {
    StagedFile file(path);
    if (!file.isOpen()) throw SaveError("cannot create the file", file.error(), Utf8Path(path));
    try {
        write(file.stream());
    } catch (const SaveError& e) {
        // A failed write of the file (not of the encoding) names the file and the system's reason.
        if (!file.stream()) throw SaveError(e.what(), file.error(), Utf8Path(path));
        throw;
    }
    if (!file.commit()) throw SaveError("cannot write or replace the file", file.error(), Utf8Path(path));
}

}  // namespace pixmerle
