#pragma once
// Existence tests and folder creation on the program's own paths (UTF-8, backslashes).
#include <filesystem>
#include <string>

namespace pixmerle {

class Files {
public:
    virtual ~Files() = default;
    // True for an existing file only: a folder of that name or an unreadable path is false.
    [[nodiscard]] virtual bool fileExists(const std::string& path) = 0;
    [[nodiscard]] virtual bool directoryExists(const std::string& path) = 0;
    // One level only; the result is not examined by the callers.
    virtual void createDirectory(const std::string& path) = 0;
    // The path as the writers open it.
    [[nodiscard]] virtual std::filesystem::path nativePath(const std::string& path) = 0;
};

}  // namespace pixmerle
