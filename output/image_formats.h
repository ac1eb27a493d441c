#pragma once
// The image formats a capture can be written in, one row each: what the autosave list, the save
// dialog, the names and the writers know of a format. A new format is a row and its encoder.
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "core/picture.h"

namespace pixmerle {

// Writes the whole file to `out` (seekable). `trackBarPosition` is the compression/quality
// slider, which the encoder maps to its own setting or ignores. Throws SaveError.
using EncodePicture = void (*)(std::ostream& out, const PictureView& picture, int trackBarPosition);

struct ImageFormat {
    const char* extension;   // ".bmp": ends the names, the dialog's pattern and the suffix search
    const char* listItem;    // the autosave "Format:" entry, alike in both interface languages
    const char* filterName;  // the save dialog's filter entry, alike in both interface languages
    bool lossy;              // the file keeps the picture's colours only approximately
    EncodePicture encode;
};

// Every format, in the order of the stored values: a row's place is its index in the autosave
// list ("GraphicsFormat") and one less than its save dialog filter index ("LastSaveFormat").
[[nodiscard]] std::span<const ImageFormat> ImageFormats();
// The row of autosave list index `index`; nullptr for any other index.
[[nodiscard]] const ImageFormat* FormatAt(int index);
// The row of the save dialog's filter index `filterIndex` (counted from 1); nullptr for any other.
[[nodiscard]] const ImageFormat* FormatOfFilter(int filterIndex);
// The autosave list's entries, in row order.
[[nodiscard]] std::vector<std::string> FormatListItems();
// "Windows Bitmap (*.bmp)|*.bmp|JPEG Image File (*.jpg)|*.jpg|…": the save dialog's filter.
[[nodiscard]] std::string FormatDialogFilter();

}  // namespace pixmerle
