#include "output/autosave.h"

#include "output/bmp_writer.h"
#include "output/compression.h"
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

std::string AutosaveCapture(Files& files, const LocalTime& now, const PictureView& picture,
                            const AutosaveSettings& settings) {
    const std::string& directory = settings.directory;
    // Whatever the fields hold (a stored value is not filtered), the file lands directly in the
    // directory and is no device; refused before anything is created.
    // The text is checked on its own too: the number changes with every capture, and a text
    // that names a device is refused whichever number follows it.
    const bool textUsed = settings.nameFormat == NameTextNumber;
    if ((textUsed && !IsPlainFileName(settings.text)) ||
        !IsPlainFileName(GeneratedName(settings.nameFormat, now, settings.text, settings.number)))
        throw SaveError("the name is no plain file name", system_error::InvalidName,
                        ComposeBasePath(directory, settings.nameFormat, now, settings.text, settings.number));
    if (!directory.empty() && !files.directoryExists(directory)) files.createDirectory(directory);

    std::string base = ComposeBasePath(directory, settings.nameFormat, now, settings.text, settings.number);
    if (base.empty()) throw SaveError("no file name format chosen");
    if (settings.noOverwrite)
        base = FreeBasePath(base, [&files](const std::string& path) { return files.fileExists(path); });

    // A missing directory would lose the capture without a word; an empty directory text
    // would put it in the root of whatever drive is current.
    if (directory.empty() || !files.directoryExists(directory))
        throw SaveError("the directory does not exist", system_error::PathNotFound, directory);
    // Cutting the path could name another file and overwrite it.
    if (SystemPathLength(base) > MaxBasePathLength)
        throw SaveError("the path is too long", system_error::NameTooLong, base);
    if (settings.fileFormat < 0 || settings.fileFormat >= static_cast<int>(FormatExtensions.size()))
        throw SaveError("no file format chosen");

    std::string path = base + FormatExtensions[static_cast<std::size_t>(settings.fileFormat)];
    try {
        WritePicture(files.nativePath(path), picture, settings.fileFormat, settings.trackBarPosition);
    } catch (const SaveError& e) {
        throw SaveError(e.what(), e.systemError(), path);  // the path as the user named it
    }
    return path;
}

}  // namespace pixmerle
