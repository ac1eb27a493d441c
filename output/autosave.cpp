#include "output/autosave.h"

#include <set>

#include "output/file_name_rules.h"
#include "output/file_output.h"
#include "output/image_formats.h"
#include "output/naming.h"
#include "output/save_error.h"

namespace pixmerle {

namespace {

const ImageFormat& chosenFormat(int formatIndex) {
    const ImageFormat* format = FormatAt(formatIndex);
    if (format == nullptr) throw SaveError("no file format chosen");
    return *format;
}

// Names another program may take between the search and the move: a few searches more.
constexpr int NameSearches = 16;

}  // namespace

void WritePicture(const std::filesystem::path& path, const PictureView& picture, int formatIndex,
                  int trackBarPosition) {
    const ImageFormat& format = chosenFormat(formatIndex);
    WriteOutputFile(path, [&](std::ostream& out) { format.encode(out, picture, trackBarPosition); });
}

std::string AutosaveCapture(Files& files, const LocalTime& now, const PictureView& picture,
                            const AutosaveSettings& settings) {
    const std::string& directory = settings.directory;
    // Whatever the fields hold (a stored value is not filtered), the file lands directly in the
    // directory and is no device; refused before anything is created.
    // The text on its own is checked for device names only: the number changes with every
    // capture, and a text that names a device is refused whichever number follows it. A
    // trailing dot or blank of the text ("Shot ", "v1.") is followed by the number.
    const bool textUsed = settings.nameFormat == NameTextNumber;
    if ((textUsed && NamesDevice(settings.text)) ||
        !IsPlainFileName(GeneratedName(settings.nameFormat, now, settings.text, settings.number)))
        throw SaveError("the name is no plain file name", system_error::InvalidName,
                        ComposeBasePath(directory, settings.nameFormat, now, settings.text, settings.number));
    if (!directory.empty() && !files.directoryExists(directory)) files.createDirectory(directory);

    const std::string plainBase = ComposeBasePath(directory, settings.nameFormat, now, settings.text, settings.number);
    if (plainBase.empty()) throw SaveError("no file name format chosen");
    const ImageFormat& format = chosenFormat(settings.fileFormat);
    const std::string extension = format.extension;

    // A file of this run is kept whatever the setting says: two captures in the same second
    // under a date name get the suffix rule, not an overwrite.
    WrittenFiles* const written = settings.writtenThisRun;
    const bool keepFiles = settings.noOverwrite || (written != nullptr && written->contains(plainBase + extension));
    std::set<std::string> taken;  // names found taken at the move, by a file or a folder
    const auto isTaken = [&files, &taken](const std::string& path) {
        return taken.contains(path) || files.fileExists(path);
    };
    const auto checkedPath = [&](const std::string& base) {
        // Cutting the path could name another file and overwrite it; a path that long cannot be
        // written wherever its folder stands, so this is what the report names.
        if (SystemPathLength(base) > MaxBasePathLength)
            throw SaveError("the path is too long", system_error::NameTooLong, base);
        // A missing directory would lose the capture without a word; an empty directory text
        // would put it in the root of whatever drive is current.
        if (directory.empty() || !files.directoryExists(directory))
            throw SaveError("the directory does not exist", system_error::PathNotFound, directory);
        return base + extension;
    };

    std::string path = checkedPath(keepFiles ? FreeBasePath(plainBase, isTaken) : plainBase);
    StagedFile file(files.nativePath(path));
    FillStagedFile(file, path, [&](std::ostream& out) { format.encode(out, picture, settings.trackBarPosition); });
    if (!keepFiles) {
        CommitStagedFile(file, path);
    } else {
        for (int search = 1;; ++search) {
            const os_file::MoveResult moved = file.commitNew(files.nativePath(path));
            if (moved == os_file::MoveResult::Moved) break;
            if (moved == os_file::MoveResult::Failed || search == NameSearches)
                throw SaveError("cannot write the file under a free name", file.error(), path);
            // Taken since the search (another program, a second copy of this one): search again.
            taken.insert(path);
            path = checkedPath(FreeBasePath(plainBase, isTaken));
        }
    }
    if (written != nullptr) written->add(path);
    return path;
}

}  // namespace pixmerle
