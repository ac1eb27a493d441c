#include "output/file_output.h"

namespace pixmerle {

void CheckWritten(const std::ostream& out) {
    if (!out) throw SaveError("write failed");
}

std::string Utf8Path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

}  // namespace pixmerle
