#pragma once
// The one report of every failed save, in the interface language (0 English, 1 Russian).
#include <string>

namespace pixmerle {

[[nodiscard]] std::string SaveErrorCaption(int language);
// Twelve lines joined by single carriage returns; some keep their trailing spaces.
[[nodiscard]] std::string SaveErrorText(int language);

}  // namespace pixmerle
