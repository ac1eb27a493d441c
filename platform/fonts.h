#pragma once
#include <string>
#include <vector>

namespace pixmerle {

class Fonts {
public:
    virtual ~Fonts() = default;
    // Face names as the system reports them: once per character set, in its order.
    [[nodiscard]] virtual std::vector<std::string> enumerateFaces() = 0;
    // Case-insensitive comparison in the user's locale order (<0, 0, >0).
    [[nodiscard]] virtual int compareNoCase(const std::string& a, const std::string& b) = 0;
};

}  // namespace pixmerle
