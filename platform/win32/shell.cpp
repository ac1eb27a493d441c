// ShellExecute for the post-save actions.
// windows.h (through the platform header) comes before the other system headers.
#include "platform/win32/win32_platform.h"

#include <shellapi.h>
#include <shlobj.h>

#include "platform/win32/com_scope.h"
#include "platform/win32/text.h"

namespace pixmerle::win32 {

namespace {

// Null for an empty part: the shell's "none".
const wchar_t* orNull(const std::wstring& s) { return s.empty() ? nullptr : s.c_str(); }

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
    // A file gone since (moved, deleted): its folder at least, if that is still there.
    const std::size_t cut = file.find_last_of(L"\\/");
    if (cut == std::wstring::npos) return;
    const std::wstring folder = file.substr(0, cut + 1);
    ShellExecuteW(nullptr, nullptr, folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace pixmerle::win32
