// ShellExecute for the post-save actions.
// windows.h (through the platform header) comes before the other system headers.
#include "platform/win32/win32_platform.h"

#include <shellapi.h>
#include <shlobj.h>

#include "platform/win32/com_scope.h"
#include "platform/win32/handles.h"
#include "platform/win32/text.h"

namespace pixmerle::win32 {

namespace {

// Null for an empty part: the shell's "none".
const wchar_t* orNull(const std::wstring& s) { return s.empty() ? nullptr : s.c_str(); }

// explorer.exe /select,"file" from the shared Windows folder; false when it could not be started.
bool startExplorerSelecting(const std::wstring& file) {
    std::wstring explorer(MAX_PATH, L'\0');
    const UINT length = GetSystemWindowsDirectoryW(explorer.data(), MAX_PATH);  // not a per-user one
    if (length == 0 || length >= MAX_PATH) return false;
    explorer.resize(length);
    explorer += L"\\explorer.exe";
    std::wstring commandLine = L"\"" + explorer + L"\" /select,\"" + file + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(explorer.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return false;
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    return true;
}

}  // namespace

void Win32Shell::execute(WindowId owner, const ShellRequest& request) {
    // Shell extensions behind ShellExecute may need COM on the calling thread.
    const ComScope com(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring verb = widen(request.verb);
    const std::wstring file = widen(request.file);
    const std::wstring parameters = widen(request.parameters);
    const std::wstring directory = widen(request.directory);
    // The result is not examined: the shell reports its own failures, if any.
    ShellExecuteW(toHwnd(owner), orNull(verb), file.c_str(), orNull(parameters), orNull(directory),
                  request.showCommand);
}

void Win32Shell::showInFolder(const std::string& path) {
    const ComScope com(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring file = widen(path);
    PIDLIST_ABSOLUTE item = nullptr;
    if (SUCCEEDED(SHParseDisplayName(file.c_str(), nullptr, &item, 0, nullptr)) && item != nullptr) {
        const HRESULT shown = SHOpenFolderAndSelectItems(item, 0, nullptr, 0);
        CoTaskMemFree(item);
        if (SUCCEEDED(shown)) return;
    }
    // The shell could not name the item (Wine's cannot parse some Unix folders): Explorer's own
    // switch selects it. The path is one word in quotes; a quote in it could end that word.
    const DWORD attributes = GetFileAttributesW(file.c_str());
    const bool isFile = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    if (isFile && file.find(L'"') == std::wstring::npos && startExplorerSelecting(file)) return;
    // A file gone since (moved, deleted): its folder at least, if that is still there. Without
    // the last backslash, which would escape the quote the shell puts around it.
    const std::size_t cut = file.find_last_of(L"\\/");
    if (cut == std::wstring::npos) return;
    const bool root = cut > 0 && file[cut - 1] == L':';
    const std::wstring folder = file.substr(0, root ? cut + 1 : cut);
    ShellExecuteW(nullptr, nullptr, folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace pixmerle::win32
