#pragma once
// The manual save's dialog texts, its overwrite question and the choice of the target file.
#include <functional>
#include <string>

#include "core/language.h"

namespace pixmerle {

// The dialog's filter, one entry per image format (output/image_formats.h).
extern const std::string SaveDialogFilter;

// The extension of the format at the dialog's filter index; empty for any other index.
[[nodiscard]] std::string FilterExtension(int filterIndex);

// The overwrite question in the interface language.
[[nodiscard]] std::string OverwriteCaption(Language language);
[[nodiscard]] std::string OverwriteText(Language language);

// Whether the dialog can open in `folder` and propose "NoName" there: the common dialog takes
// its initial folder and proposed name in MAX_PATH buffers (a stored folder of 1,000
// characters crashed it). A folder that does not fit is dropped, never passed on.
[[nodiscard]] bool FitsSaveDialog(const std::string& folder);

struct SaveTarget {
    std::string path;
    bool exists = false;  // the overwrite question comes first
    bool operator==(const SaveTarget&) const = default;
};

// The file a name chosen in the dialog is saved as, given the filter's extension: an existing
// chosen + extension, else an existing chosen name, else chosen + extension. A name that already
// ends in the extension (in any case) is taken as it is, so shot.png never becomes shot.png.png.
[[nodiscard]] SaveTarget ChooseSaveTarget(const std::string& chosen, const std::string& extension,
                                          const std::function<bool(const std::string&)>& fileExists);

}  // namespace pixmerle
