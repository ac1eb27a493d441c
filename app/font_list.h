#pragma once
#include <string>
#include <vector>

#include "platform/fonts.h"

namespace pixmerle {

// "Default" and every face once (a face equal to the one just before it, ignoring
// case, is skipped), sorted case-insensitively in the user's locale order.
// The settings store keeps the inscription font as an index into this list.
std::vector<std::string> BuildFontList(Fonts& fonts);

}  // namespace pixmerle
