#pragma once
// Whether a generated name can only name one ordinary file directly inside its folder.
#include <string_view>

namespace pixmerle {

// False for a name holding \ / : * ? " < > | or a control character, ending in a dot or a
// blank, or whose part before the first dot (trailing blanks aside) is a device name (CON,
// PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, CONIN$, CONOUT$, in any case). UTF-8; characters
// beyond ASCII are ordinary.
[[nodiscard]] bool IsPlainFileName(std::string_view name);
// True when the part of `name` before its first dot (trailing blanks aside) is a device name.
[[nodiscard]] bool NamesDevice(std::string_view name);

}  // namespace pixmerle
