#pragma once
// The few file calls a staged file needs, one implementation per system
// (platform/win32/os_file.cpp, platform/posix/os_file.cpp).
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace pixmerle::os_file {

using Handle = std::intptr_t;
inline constexpr Handle NoHandle = -1;

enum class CreateResult { Created, Exists, Failed };
enum class MoveResult { Moved, TargetExists, Failed };

// Windows error codes a flush may give where the file system has no flush of its own (some
// network redirectors, virtual drives): the data went where it goes, and the save stands.
inline constexpr std::uint32_t ErrorInvalidFunction = 1;
inline constexpr std::uint32_t ErrorNotSupported = 50;
[[nodiscard]] constexpr bool FlushErrorMeansDone(std::uint32_t error) {
    return error == ErrorInvalidFunction || error == ErrorNotSupported;
}

// Creates a file that must not exist yet, for writing only.
[[nodiscard]] CreateResult CreateNew(const std::filesystem::path& path, Handle& handle);
// Writes every byte or fails.
[[nodiscard]] bool WriteAll(Handle handle, const void* data, std::size_t size);
[[nodiscard]] bool SeekTo(Handle handle, std::uint64_t offset);
// Puts the file's data on the disk, then closes the handle (closed even when the flush fails).
// A flush error that FlushErrorMeansDone accepts counts as done.
[[nodiscard]] bool FlushAndClose(Handle handle);
#ifndef _WIN32
// The native tests' stand-in for a file system's flush error: the next flush fails with it.
void FailNextFlush(std::uint32_t windowsError);
#endif
void Close(Handle handle);
void Remove(const std::filesystem::path& path);
// The system's error code of the last call that failed on this thread (0: none known).
[[nodiscard]] unsigned long LastError();
// Moves `source` over `target` (replacing an existing file, never a folder) and returns only
// when the move is on the disk. A target that another program holds open is tried again for
// about 100 ms.
[[nodiscard]] bool ReplaceWith(const std::filesystem::path& source, const std::filesystem::path& target);
// Moves `source` to `target` only while no file or folder of that name exists.
[[nodiscard]] MoveResult MoveNew(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace pixmerle::os_file
