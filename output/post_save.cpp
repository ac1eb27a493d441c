// The shell request of each post-save action.
#include "output/post_save.h"

#include "core/directory_part.h"

namespace pixmerle {

std::optional<ShellRequest> PostSaveRequest(int mode, const std::string& path, const std::string& systemDirectory) {
    switch (mode) {
        case 0: return ShellRequest{"", DirectoryPart(path), "", "", show::Restore};
        case 1: return ShellRequest{"", path, "", "", show::Restore};
        // The entry point takes the rest of its command line, spaces included, as the file name;
        // the path goes last and nothing follows it.
        // rundll32.exe by its full path: a bare name would be looked for in the current folder first.
        case 2:
            return ShellRequest{"open", systemDirectory + "\\rundll32.exe", "shell32.dll,OpenAs_RunDLL " + path, "",
                                show::Normal};
        default: return std::nullopt;
    }
}

}  // namespace pixmerle
