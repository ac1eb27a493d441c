#pragma once
// Handing a file or folder to the Windows shell (ShellExecute).
#include <string>

#include "platform/types.h"

namespace pixmerle {

namespace show {
inline constexpr int Normal = 1;   // SW_SHOWNORMAL
inline constexpr int Restore = 9;  // SW_RESTORE
}  // namespace show

// One ShellExecute call. Each part is passed to the shell as it is: the file is never joined
// into a command line, so no character of a file name can change what runs.
struct ShellRequest {
    std::string verb;  // empty: the default verb
    std::string file;
    std::string parameters;  // empty: none
    std::string directory;   // empty: none
    int showCommand = show::Normal;
    bool operator==(const ShellRequest&) const = default;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Returns at once; whether the shell managed is not examined.
    virtual void execute(WindowId owner, const ShellRequest& request) = 0;
    // Opens the file's folder with the file selected (SHOpenFolderAndSelectItems).
    virtual void showInFolder(const std::string& path) = 0;
};

}  // namespace pixmerle
