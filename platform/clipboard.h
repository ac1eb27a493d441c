#pragma once
// The system clipboard.
#include <cstdint>
#include <string>
#include <vector>

#include "core/picture.h"
#include "platform/types.h"

namespace pixmerle {

// What became of a picture copy: a busy clipboard (held open by another program, or an owner
// that does not answer) is worth another try; a failed copy is not.
enum class PictureCopy { Copied, Busy, Failed };

// The picture formats the program offers: the system's two packed DIBs and the registered "PNG".
enum class ClipboardFormat { Dib, DibV5, Png };

// One format's bytes, as the clipboard will hold them.
struct ClipboardData {
    ClipboardFormat format = ClipboardFormat::Dib;
    std::vector<std::uint8_t> bytes;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's contents with the text; false when the clipboard refused.
    virtual bool setText(WindowId owner, const std::string& text) = 0;
    // Replaces the clipboard's contents with one picture in these formats, offered in this order
    // (output/clipboard_payloads.h). Tried once: the caller tries a busy clipboard again (output/clipboard_writer.h).
    // Copied when the first format was taken: the others are the same picture.
    virtual PictureCopy setPicture(WindowId owner, const std::vector<ClipboardData>& formats) = 0;
};

}  // namespace pixmerle
