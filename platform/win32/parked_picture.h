#pragma once
// The last capture kept for a pin in a section of the paging file, with no view mapped while it
// waits: the system may page it out, and the program's working set is back to idle.
#include <memory>

#include "platform/capture.h"

namespace pixmerle::win32 {

// Null when the section cannot be made or written.
[[nodiscard]] std::unique_ptr<ParkedPicture> ParkInPagingFile(const PictureView& picture);

}  // namespace pixmerle::win32
