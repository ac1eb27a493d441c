#pragma once
// The system clipboard.
#include <string>

#include "core/picture.h"
#include "platform/types.h"

namespace pixmerle {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's contents with the text; false when the clipboard refused.
    virtual bool setText(WindowId owner, const std::string& text) = 0;
    // Replaces the clipboard's contents with the picture (CF_DIB, and CF_DIBV5 for 32 bits);
    // the clipboard is tried a few times, as another program may hold it for a moment. False
    // when it stayed refused or memory ran out.
    virtual bool setPicture(WindowId owner, const PictureView& picture) = 0;
};

}  // namespace pixmerle
