/*
 * Cuts a path after its last separator: "C:pic.bmp" gives "C:", "a/b" gives nothing.
 */
#include "core/directory_part.h"

namespace pixmerle {

std::string DirectoryPart(const std::string& path) {
    const auto last = path.find_last_of("\\:");
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

}  // namespace pixmerle
