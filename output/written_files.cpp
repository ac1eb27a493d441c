/*
 * Folds paths to lower case on both insertion and lookup, so "Shot.TIF" is found as "shot.tif";
 * adding a path twice changes nothing.
 */
#include "output/written_files.h"

#include <algorithm>
#include <cctype>

namespace pixmerle {

namespace {

std::string folded(std::string path) {
    std::ranges::transform(path, path.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return path;
}

}  // namespace

void WrittenFiles::add(const std::string& path) { paths_.insert(folded(path)); }

bool WrittenFiles::contains(const std::string& path) const { return paths_.contains(folded(path)); }

}  // namespace pixmerle
