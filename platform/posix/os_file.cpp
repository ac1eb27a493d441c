// The staged file's calls on the native build (unit tests, benchmarks).
#include "platform/os_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace pixmerle::os_file {

CreateResult CreateNew(const std::filesystem::path& path, Handle& handle) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno == EEXIST ? CreateResult::Exists : CreateResult::Failed;
    handle = fd;
    return CreateResult::Created;
}

bool WriteAll(Handle handle, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t done = ::write(static_cast<int>(handle), bytes, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

bool SeekTo(Handle handle, std::uint64_t offset) {
    return ::lseek(static_cast<int>(handle), static_cast<off_t>(offset), SEEK_SET) >= 0;
}

namespace {
std::uint32_t failingFlush = 0;  // the tests' flush failure for the next flush (Windows' code)
}  // namespace

void FailNextFlush(std::uint32_t windowsError) { failingFlush = windowsError; }

// The same rule as on Windows: a file system without a flush of its own is no failed save.
bool FlushAndClose(Handle handle) {
    bool flushed = ::fsync(static_cast<int>(handle)) == 0;
    const std::uint32_t error = std::exchange(failingFlush, 0);
    if (error != 0) flushed = FlushErrorMeansDone(error);
    const bool closed = ::close(static_cast<int>(handle)) == 0;
    if (!flushed) errno = static_cast<int>(error);
    return flushed && closed;
}

void Close(Handle handle) { ::close(static_cast<int>(handle)); }

void Remove(const std::filesystem::path& path) { ::unlink(path.c_str()); }

namespace {

// The rename itself reaches the disk with the folder's own sync.
void syncFolderOf(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool ReplaceWith(const std::filesystem::path& source, const std::filesystem::path& target) {
    // A folder of the target's name fails with EISDIR: the source is a file.
    if (std::rename(source.c_str(), target.c_str()) != 0) return false;
    syncFolderOf(target);
    return true;
}

MoveResult MoveNew(const std::filesystem::path& source, const std::filesystem::path& target) {
    // A hard link fails on any existing name; the staged name then goes.
    if (::link(source.c_str(), target.c_str()) != 0)
        return errno == EEXIST ? MoveResult::TargetExists : MoveResult::Failed;
    ::unlink(source.c_str());
    syncFolderOf(target);
    return MoveResult::Moved;
}

unsigned long LastError() { return static_cast<unsigned long>(errno); }

}  // namespace pixmerle::os_file
