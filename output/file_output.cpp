#include "output/file_output.h"

namespace pixmerle {

void CheckWritten(const std::ostream& out) {
    if (!out) throw SaveError("write failed");
}

}  // namespace pixmerle
