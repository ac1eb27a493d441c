#pragma once
// What the picture save dialog remembers between saves.
#include <string>

namespace pixmerle {

struct SavePictureDialogState {
    int filterIndex = 1;     // a row of output/image_formats.h, counted from 1
    std::string initialDir;  // folder the dialog opens in
    std::string fileName;    // last chosen file name; "NoName" after a load
};

}  // namespace pixmerle
