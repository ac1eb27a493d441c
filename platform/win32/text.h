#pragma once
// UTF-8 inside the program, UTF-16 at the W API.
#include <windows.h>

#include <string>
#include <string_view>

namespace pixmerle::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);
// Text in the system's ANSI code page, for data other programs read as ANSI.
std::string toAnsi(std::string_view utf8);

}  // namespace pixmerle::win32
