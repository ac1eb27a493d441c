#pragma once
// A file written under a temporary name beside its target and put in the target's place only
// once it is whole: a failed write never leaves a partial file under a real name, and an
// existing target stays as it was until the new file is complete.
#include <filesystem>
#include <memory>
#include <ostream>

#include "platform/os_file.h"

namespace pixmerle {

class StagedFile {
public:
    // Creates the temporary file in the target's folder; isOpen() says whether that worked.
    explicit StagedFile(std::filesystem::path target);
    // Removes the temporary file unless commit() moved it over the target.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    [[nodiscard]] bool isOpen() const;
    // Binary, seekable; a failed write sets badbit.
    [[nodiscard]] std::ostream& stream();
    // Writes out what is buffered, puts the data on the disk, closes the file and moves it over
    // the target. False on any failure; the temporary file is then removed by the destructor.
    [[nodiscard]] bool commit();
    // Like commit(), but never replaces a file: with `target` taken (by a file or a folder)
    // the whole file stays staged, so another target can be tried.
    [[nodiscard]] os_file::MoveResult commitNew(const std::filesystem::path& target);
    // The system's error code of what failed (creation, a write, the move), 0 when none is known.
    [[nodiscard]] unsigned long error() const;

private:
    class Buffer;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::unique_ptr<Buffer> buffer_;
    std::unique_ptr<std::ostream> stream_;
    bool finished_ = false;  // written out and closed: only the move is left
    bool committed_ = false;

    bool finish();
    unsigned long error_ = 0;
};

}  // namespace pixmerle
