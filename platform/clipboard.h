#pragma once
// The system clipboard.
#include <string>

#include "core/picture.h"
#include "platform/types.h"

namespace pixmerle {

// What became of a picture copy: a busy clipboard (held open by another program, or an owner
// that does not answer) is worth another try; a failed copy is not.
enum class PictureCopy { Copied, Busy, Failed };

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's contents with the text; false when the clipboard refused.
    virtual bool setText(WindowId owner, const std::string& text) = 0;
    // Replaces the clipboard's contents with the picture (CF_DIB, and CF_DIBV5 for 32 bits);
    // tried once: the caller tries a busy clipboard again (output/clipboard_writer.h).
    virtual PictureCopy setPicture(WindowId owner, const PictureView& picture) = 0;
};

}  // namespace pixmerle
