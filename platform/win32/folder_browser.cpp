// The folder browser and the refusal beep of the Win32 dialogs.
#include "platform/win32/win32_platform.h"

#include <shlobj.h>

#include <memory>
#include <string>

#include "platform/win32/com_scope.h"
#include "platform/win32/text.h"

namespace pixmerle::win32 {

namespace {

struct IdListFree {
    void operator()(LPITEMIDLIST list) const { CoTaskMemFree(list); }
};

}  // namespace

std::optional<std::string> Win32Dialogs::browseForFolder(const std::string& title) {
    const ComScope com(COINIT_APARTMENTTHREADED);  // the browser needs COM
    const std::wstring wideTitle = widen(title);
    BROWSEINFOW info{};
    info.hwndOwner = GetActiveWindow();
    info.lpszTitle = wideTitle.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;  // rooted at the desktop, nothing preselected
    const std::unique_ptr<ITEMIDLIST, IdListFree> chosen(SHBrowseForFolderW(&info));
    if (!chosen) return std::nullopt;
    // A folder deeper than MAX_PATH is a folder like any other.
    std::wstring path(32768, L'\0');
    if (SHGetPathFromIDListEx(chosen.get(), path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT) == FALSE)
        return std::nullopt;
    path.resize(path.find(L'\0'));
    return narrow(path);
}

void Win32Dialogs::beep() { MessageBeep(0); }

}  // namespace pixmerle::win32
