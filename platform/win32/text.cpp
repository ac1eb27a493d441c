/*
 * Converts between the program's UTF-8 and the UTF-16 or ANSI text of Windows, calling the system
 * twice: once for the length, once to fill a string of that size.
 */
#include "platform/win32/text.h"

namespace pixmerle::win32 {

namespace {
std::string fromWide(std::wstring_view utf16, UINT codePage) {
    // A source length of 0 is an error to the system call, so empty text returns early.
    if (utf16.empty()) return {};
    const int n =
        WideCharToMultiByte(codePage, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n, nullptr, nullptr);
    return out;
}
}  // namespace

std::wstring widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string narrow(std::wstring_view utf16) { return fromWide(utf16, CP_UTF8); }

// Goes through UTF-16, since Windows has no direct conversion; characters the code page lacks are
// replaced.
std::string toAnsi(std::string_view utf8) { return fromWide(widen(utf8), CP_ACP); }

}  // namespace pixmerle::win32
