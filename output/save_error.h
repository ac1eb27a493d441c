#pragma once
// The one error every writer raises; the save sites catch it and show one fixed report.
#include <stdexcept>
#include <string>
#include <utility>

namespace pixmerle {

class SaveError : public std::runtime_error {
public:
    // `systemError`: the system's code of the failure (0: none), for its own message in the
    // report; `path`: the file or folder that could not be written, when known.
    explicit SaveError(const std::string& what, unsigned long systemError = 0, std::string path = {})
        : std::runtime_error(what), systemError_(systemError), path_(std::move(path)) {}
    [[nodiscard]] unsigned long systemError() const { return systemError_; }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    unsigned long systemError_;
    std::string path_;
};

// Windows' codes for the failures the program finds before the system does.
namespace system_error {
inline constexpr unsigned long NotEnoughMemory = 8;  // ERROR_NOT_ENOUGH_MEMORY
inline constexpr unsigned long PathNotFound = 3;     // ERROR_PATH_NOT_FOUND
inline constexpr unsigned long InvalidName = 123;    // ERROR_INVALID_NAME
inline constexpr unsigned long NameTooLong = 206;    // ERROR_FILENAME_EXCED_RANGE
}  // namespace system_error

}  // namespace pixmerle
