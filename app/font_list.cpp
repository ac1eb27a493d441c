/*
 * Collects the font faces into one sorted list of names.
 */
#include "app/font_list.h"

#include <algorithm>

namespace pixmerle {

std::vector<std::string> BuildFontList(Fonts& fonts) {
    std::vector<std::string> list{"Default"};
    for (std::string& face : fonts.enumerateFaces()) {
        if (fonts.compareNoCase(face, list.back()) == 0) continue;
        list.push_back(std::move(face));
    }
    // "Default" is sorted in with the faces, so it need not stay at index 0.
    std::stable_sort(list.begin(), list.end(),
                     [&fonts](const std::string& a, const std::string& b) { return fonts.compareNoCase(a, b) < 0; });
    return list;
}

}  // namespace pixmerle
