#include "output/file_output.h"

#include "output/save_error.h"

namespace pixmerle {

std::ofstream CreateOutputFile(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!out) throw SaveError("cannot create the file");
    return out;
}

void CheckWritten(const std::ostream& out) {
    if (!out) throw SaveError("write failed");
}

void CloseOutputFile(std::ofstream& out) {
    CheckWritten(out);
    out.close();
    if (out.fail()) throw SaveError("write failed on close");
}

}  // namespace pixmerle
