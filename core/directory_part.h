#pragma once
// The folder part of a Windows path, as the framework's ExtractFilePath gives it.
#include <string>

namespace pixmerle {

// Everything up to and including the last backslash or colon; empty without either.
[[nodiscard]] std::string DirectoryPart(const std::string& path);

}  // namespace pixmerle
