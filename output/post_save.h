#pragma once
// The post-save actions: what the shell is asked to do with a file just written.
#include <optional>
#include <string>

#include "platform/shell.h"

namespace pixmerle {

// The shell request of action `mode` (0 open the folder, 1 open the file, 2 the Open With
// chooser) for the written file `path`; none for another mode.
[[nodiscard]] std::optional<ShellRequest> PostSaveRequest(int mode, const std::string& path,
                                                          const std::string& systemDirectory);

}  // namespace pixmerle
