#pragma once
// The system clipboard.
#include <string>

#include "platform/types.h"

namespace pixmerle {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's contents with the text; false when the clipboard refused.
    virtual bool setText(WindowId owner, const std::string& text) = 0;
};

}  // namespace pixmerle
