#include "output/compression.h"

#include <algorithm>

namespace pixmerle {

namespace {
int clamped(int position) { return std::clamp(position, 0, 100); }
}  // namespace

int JpegQualityForPosition(int position) {
    // libjpeg would raise 0 to 1 itself; saying so here keeps the value honest.
    return std::max(1, clamped(position));
}

int PngLevelForPosition(int position) {
    const int p = clamped(position);
    if (p < 20) return 9;
    return 10 - p / 10;  // 20..29 -> 8, ..., 90..99 -> 1, 100 -> 0
}

std::string QualityLabelText(int position) { return std::to_string(position) + "%"; }

}  // namespace pixmerle
