#pragma once
// The one error every writer raises; the save sites catch it and show one fixed report.
#include <stdexcept>
#include <string>

namespace pixmerle {

class SaveError : public std::runtime_error {
public:
    explicit SaveError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace pixmerle
