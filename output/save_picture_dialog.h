#pragma once
// What the picture save dialog remembers between saves.
#include <string>

namespace pixmerle {

struct SavePictureDialogState {
    int filterIndex = 1;     // 1 bitmap, 2 JPEG, 3 PNG, 4 TIFF
    std::string initialDir;  // folder the dialog opens in
    std::string fileName;    // last chosen file name; "NoName" after a load
};

}  // namespace pixmerle
