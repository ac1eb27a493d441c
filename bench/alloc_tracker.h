#pragma once
// Heap use of the whole process (our code, zlib, libjpeg, libpng), by interposing malloc.
#include <cstddef>

namespace pixbench {

void ResetPeak();
// Highest number of live heap bytes since ResetPeak, minus the live bytes at that moment.
std::size_t PeakGrowth();

}  // namespace pixbench
