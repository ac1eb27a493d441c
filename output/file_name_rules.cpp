/*
 * Tells whether a name can stand for an ordinary file, by its characters, its ending and the part
 * before its first dot.
 */
#include "output/file_name_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace pixmerle {

namespace {

bool isDeviceName(std::string_view stem) {
    // The system ignores blanks after a device name: "NUL .png" is the device too.
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    std::string upper(stem);
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    static constexpr std::array<std::string_view, 6> Fixed{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (std::ranges::find(Fixed, upper) != Fixed.end()) return true;
    // The size test also guards upper[3]: "COM1" matches, "COM10" is too long and "COM0" is out of
    // range.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
           upper[3] <= '9';
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
    for (const char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
    }
    if (!name.empty() && (name.back() == '.' || name.back() == ' ')) return false;
    return !NamesDevice(name);
}

// Without a dot, find() gives npos and substr() keeps the whole name.
bool NamesDevice(std::string_view name) { return isDeviceName(name.substr(0, name.find('.'))); }

}  // namespace pixmerle
