#pragma once
// The write steps of an autosave: directory, base path, suffix search, the writer by format.
#include <filesystem>
#include <string>

#include "core/picture.h"
#include "platform/clock.h"
#include "output/written_files.h"
#include "platform/files.h"

namespace pixmerle {

// Writes `picture` in the format at autosave list index `formatIndex` (output/image_formats.h);
// `trackBarPosition` is the compression/quality slider. Throws SaveError, also for
// another index.
void WritePicture(const std::filesystem::path& path, const PictureView& picture, int formatIndex, int trackBarPosition);

// What the autosave group holds at the moment of the capture.
struct AutosaveSettings {
    std::string directory;
    int nameFormat = 2;
    std::string text;
    std::string number;
    bool noOverwrite = false;
    int fileFormat = 0;  // an index of output/image_formats.h
    int trackBarPosition = 75;
    // The files this run wrote (none: no record): never replaced, and the written file joins.
    WrittenFiles* writtenThisRun = nullptr;
};

// Creates the directory (one level) when missing, composes the base path, finds a free
// suffix when asked or when the name is a file this run wrote, and writes. With a free suffix
// the file never replaces another: a name taken since the search is searched again.
// Returns the full path of the written file.
// Throws SaveError when nothing can be written there: a name that is no plain file name
// (IsPlainFileName; checked before the directory is created), a missing (or empty) directory,
// a base path longer than MaxBasePathLength, an unknown name or file format, a failed write.
std::string AutosaveCapture(Files& files, const LocalTime& now, const PictureView& picture,
                            const AutosaveSettings& settings);

}  // namespace pixmerle
