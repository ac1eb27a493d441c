// The staged file's calls on Windows.
#include "platform/os_file.h"

#include <windows.h>

namespace pixmerle::os_file {

namespace {

HANDLE native(Handle handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

CreateResult CreateNew(const std::filesystem::path& path, Handle& handle) {
    // No sharing: nobody reads the file half written.
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? CreateResult::Exists
                                                                           : CreateResult::Failed;
    }
    handle = reinterpret_cast<Handle>(file);
    return CreateResult::Created;
}

bool WriteAll(Handle handle, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const DWORD chunk = size > 0x40000000U ? 0x40000000U : static_cast<DWORD>(size);
        DWORD done = 0;
        if (!WriteFile(native(handle), bytes, chunk, &done, nullptr) || done == 0) return false;
        bytes += done;
        size -= done;
    }
    return true;
}

bool SeekTo(Handle handle, std::uint64_t offset) {
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(native(handle), to, nullptr, FILE_BEGIN) != 0;
}

bool FlushAndClose(Handle handle) {
    const bool flushed = FlushFileBuffers(native(handle)) != 0 || FlushErrorMeansDone(GetLastError());
    const bool closed = CloseHandle(native(handle)) != 0;
    return flushed && closed;
}

void Close(Handle handle) { CloseHandle(native(handle)); }

void Remove(const std::filesystem::path& path) { DeleteFileW(path.c_str()); }

bool ReplaceWith(const std::filesystem::path& source, const std::filesystem::path& target) {
    // Same folder, so the move is a rename: the target is the old file or the new one, never a
    // mix. A read-only target or a folder of that name makes it fail. A target open without
    // delete sharing (a viewer showing it) fails too, often only for a moment: a few more tries.
    constexpr int Tries = 6;
    constexpr DWORD Pause = 20;
    for (int n = 1;; ++n) {
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        if (n == Tries || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)) return false;
        // A read-only file or a folder stays what it is: no point in waiting for it.
        const DWORD attributes = GetFileAttributesW(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
            return false;
        Sleep(Pause);
    }
}

MoveResult MoveNew(const std::filesystem::path& source, const std::filesystem::path& target) {
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return MoveResult::Moved;
    const DWORD error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? MoveResult::TargetExists : MoveResult::Failed;
}

unsigned long LastError() { return GetLastError(); }

}  // namespace pixmerle::os_file
