/*
 * Saves a file by filling a staged file and then committing it to its target, with SaveError
 * thrown when a step fails. The fill must come first, since the commit puts in place whatever was
 * written.
 */
#include "output/file_output.h"

namespace pixmerle {

void CheckWritten(const std::ostream& out) {
    if (!out) throw SaveError("write failed");
}

std::string Utf8Path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

void FillStagedFile(StagedFile& file, const std::string& shownPath, const std::function<void(std::ostream&)>& write) {
    if (!file.isOpen()) throw SaveError("cannot create the file", file.error(), shownPath);
    try {
        write(file.stream());
        // A stream normally records a failed write without throwing. Checking inside the try lets
        // the handler add the path and the system's reason.
        CheckWritten(file.stream());
    } catch (const SaveError& e) {
        // A failed write of the file (not of the encoding) names the file and the system's reason.
        if (!file.stream()) throw SaveError(e.what(), file.error(), shownPath);
        // The stream is still good, so the encoder's own error goes on unchanged.
        throw;
    }
}

void CommitStagedFile(StagedFile& file, const std::string& shownPath) {
    if (!file.commit()) throw SaveError("cannot write or replace the file", file.error(), shownPath);
}

void WriteOutputFile(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write) {
    StagedFile file(path);
    const std::string shown = Utf8Path(path);
    FillStagedFile(file, shown, write);
    CommitStagedFile(file, shown);
}

}  // namespace pixmerle
