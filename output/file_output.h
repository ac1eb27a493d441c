#pragma once
// Opening and closing the target file, with failures turned into SaveError.
#include <filesystem>
#include <fstream>
#include <ostream>

namespace pixmerle {

// Creates (or truncates) the file for binary writing.
[[nodiscard]] std::ofstream CreateOutputFile(const std::filesystem::path& path);
// Throws SaveError when an earlier write to `out` failed.
void CheckWritten(const std::ostream& out);
// Flushes and closes, so that a late write failure (disk full) is reported too.
void CloseOutputFile(std::ofstream& out);

// The whole save of one file: create, let `write` fill the stream, close.
template <typename Write>
void WriteOutputFile(const std::filesystem::path& path, Write&& write) {
    std::ofstream out = CreateOutputFile(path);
    write(static_cast<std::ostream&>(out));
    CloseOutputFile(out);
}

}  // namespace pixmerle
