#pragma once
// Owner of an image list (button glyphs).
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <type_traits>

namespace pixmerle::win32 {

struct ImageListDestroyer {
    void operator()(HIMAGELIST list) const { ImageList_Destroy(list); }
};
using UniqueImageList = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDestroyer>;

}  // namespace pixmerle::win32
