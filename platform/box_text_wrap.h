#pragma once
// Breaks the words of a box's text that are wider than the box may be (a long path has no
// blank for the system to wrap at, and the box grew wider than the screen).
#include <functional>
#include <string>
#include <string_view>

namespace pixmerle {

// Every run of characters without a blank or line break that measures wider than `maxWidth`
// is split into pieces that fit, joined by "\r\n": after the last path separator that keeps
// the piece within the width, else after the last character that fits (never inside a UTF-8
// sequence, at least one character a piece). Everything else is kept as it is.
std::string WrapLongWords(const std::string& text, int maxWidth, const std::function<int(std::string_view)>& width);

}  // namespace pixmerle
