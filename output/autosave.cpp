#include "output/autosave.h"

#include <set>

#include "output/bmp_writer.h"
#include "output/compression.h"
#include "output/file_output.h"
#include "output/file_name_rules.h"
#include "output/jpeg_writer.h"
#include "output/naming.h"
#include "output/png_writer.h"
#include "output/save_error.h"
#include "output/tiff/tiff_writer.h"

namespace pixmerle {

void WritePicture(const std::filesystem::path& path, const PictureView& picture, int formatIndex,
                  int trackBarPosition) {
    switch (formatIndex) {
        case 0: WriteBmpFile(path, picture); break;
        case 1: WriteJpegFile(path, picture, JpegQualityForPosition(trackBarPosition)); break;
        case 2: WritePngFile(path, picture, PngLevelForPosition(trackBarPosition)); break;
        case 3: WriteTiffFile(path, picture); break;
        default: throw SaveError("no file format chosen");
    }
}

namespace {

void writePictureStream(std::ostream& out, const PictureView& picture, int formatIndex, int trackBarPosition) {
    switch (formatIndex) {
        case 0: WriteBmpStream(out, picture); break;
        case 1: WriteJpegStream(out, picture, JpegQualityForPosition(trackBarPosition)); break;
        case 2: WritePngStream(out, picture, PngLevelForPosition(trackBarPosition)); break;
        case 3: WriteTiffStream(out, picture); break;
        default: throw SaveError("no file format chosen");
    }
}

// Names another program may take between the search and the move: a few searches more.
constexpr int NameSearches = 16;

}  // namespace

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
    if (settings.fileFormat < 0 || settings.fileFormat >= static_cast<int>(FormatExtensions.size()))
        throw SaveError("no file format chosen");
    const std::string extension = FormatExtensions[static_cast<std::size_t>(settings.fileFormat)];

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
    if (!file.isOpen()) throw SaveError("cannot create the file", file.error(), path);
    try {
        writePictureStream(file.stream(), picture, settings.fileFormat, settings.trackBarPosition);
        CheckWritten(file.stream());
    } catch (const SaveError& e) {
        // A failed write of the file (not of the encoding) names the file and the system's reason.
        if (!file.stream()) throw SaveError(e.what(), file.error(), path);
        throw;
    }
    if (!keepFiles) {
        if (!file.commit()) throw SaveError("cannot write or replace the file", file.error(), path);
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
