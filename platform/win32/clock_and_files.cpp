// The local clock and the file queries over the Win32 API.
#include "platform/win32/text.h"
#include "platform/win32/win32_platform.h"

namespace pixmerle::win32 {

LocalTime Win32Clock::now() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

std::uint64_t Win32Clock::milliseconds() { return GetTickCount64(); }

namespace {

// Paths near or past MAX_PATH go to the file calls in their "\\?\" form, which has no such
// limit (the manifest's longPathAware does the same only on Windows 10 with long paths enabled).
std::wstring extended(const std::string& path) {
    std::wstring wide = widen(path);
    constexpr std::size_t Short = 248;  // CreateDirectoryW's limit without the prefix
    if (wide.size() < Short || wide.starts_with(LR"(\\?\)")) return wide;
    const DWORD room = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (room == 0) return wide;
    std::wstring full(room, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), room, full.data(), nullptr);
    if (length == 0 || length >= room) return wide;
    full.resize(length);
    if (full.starts_with(LR"(\\)")) return LR"(\\?\UNC\)" + full.substr(2);
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') return LR"(\\?\)" + full;
    return wide;
}

}  // namespace

bool Win32Files::fileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(extended(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32Files::directoryExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(extended(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void Win32Files::createDirectory(const std::string& path) { CreateDirectoryW(extended(path).c_str(), nullptr); }

std::filesystem::path Win32Files::nativePath(const std::string& path) { return {extended(path)}; }

}  // namespace pixmerle::win32
