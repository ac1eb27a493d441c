/*
 * Answers questions about the running process and the Windows it runs on: arguments, paths,
 * locale, build number and error texts. The methods share no state and ask the system afresh on
 * each call; text goes through narrow, so callers see UTF-8. A query that fails yields an empty
 * string, a zero build number or a fixed fallback instead of an error code.
 */
#include "platform/win32/text.h"
#include "platform/win32/win32_platform.h"

#include <shellapi.h>
#include <shlobj.h>

namespace pixmerle::win32 {

std::vector<std::string> Win32System::commandLineArgs() {
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr) return {modulePath()};
    for (int i = 0; i < count; ++i) args.push_back(narrow(argv[i]));
    // One block holds both the pointer array and the strings, so a single free releases
    // everything, and only after the loop has copied the arguments out.
    LocalFree(static_cast<HLOCAL>(argv));
    // Element 0 is the running executable's full path, whatever the command line says.
    if (args.empty()) args.emplace_back();
    args.front() = modulePath();
    return args;
}

std::string Win32System::modulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A name that does not fit fills the buffer and returns its full size, so the loop retries
        // with twice the room: 260, then 520. A failure returns 0, which ends the loop with an
        // empty string.
        if (n < path.size()) {
            path.resize(n);
            return narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string Win32System::defaultLanguageName() {
    wchar_t name[100] = {};
    VerLanguageNameW(GetSystemDefaultLangID(), name, 100);
    return narrow(name);
}

std::string Win32System::windowsDirectory() {
    wchar_t dir[MAX_PATH] = {};
    const UINT n = GetWindowsDirectoryW(dir, MAX_PATH);
    // For a buffer that is too small the call returns the size it needs, not 0, so both bounds are
    // checked before dir is read.
    return n > 0 && n < MAX_PATH ? narrow(dir) : std::string();
}

std::string Win32System::systemDirectory() {
    wchar_t dir[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryW(dir, MAX_PATH);
    return n > 0 && n < MAX_PATH ? narrow(dir) : std::string();
}

// The folder lies under the current user's local application data. Only the name is built here;
// nothing creates the folder.
std::string Win32System::programDataFolder() {
    wchar_t local[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local))) return {};
    return narrow(local) + "\\Pixmerle";
}

std::string Win32System::timeSeparator() {
    wchar_t separator[8] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, separator, 8) == 0) return ":";
    return narrow(separator);
}

// RtlGetVersion: GetVersionEx gives a program without a compatibility entry for the newest
// systems the numbers of an older one.
unsigned Win32System::windowsBuild() {
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto getVersion =
        ntdll != nullptr
            ? reinterpret_cast<RtlGetVersionFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
            : nullptr;
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    // The call returns 0 for success, so a build number of 0 means that the version is unknown.
    if (getVersion == nullptr || getVersion(&info) != 0) return 0;
    return info.dwBuildNumber;
}

std::string Win32System::errorMessage(unsigned long code, Language language) {
    if (code == 0) return {};
    // The system allocates the buffer, hence LocalFree below. Inserts such as %1 stay in the text
    // as they are, because no arguments are passed for them.
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const LANGID wanted = MAKELANGID(language == Language::Russian ? LANG_RUSSIAN : LANG_ENGLISH, SUBLANG_DEFAULT);
    wchar_t* text = nullptr;
    // The interface language's text where the system has it, else the system's own choice.
    DWORD n = FormatMessageW(flags, nullptr, code, wanted, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    if (n == 0) n = FormatMessageW(flags, nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    if (n == 0 || text == nullptr) return {};
    std::wstring message(text, n);
    LocalFree(text);
    // One line: the system ends its messages with a line break and may break them inside.
    for (wchar_t& c : message)
        if (c == L'\r' || c == L'\n') c = L' ';
    while (!message.empty() && message.back() == L' ') message.pop_back();
    return narrow(message);
}

}  // namespace pixmerle::win32
