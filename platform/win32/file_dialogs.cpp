// The save and open file dialogs of the Win32 dialogs.
// windows.h (through the platform header) comes before the other system headers.
#include "platform/win32/win32_platform.h"

#include <commdlg.h>

#include <string>
#include <vector>

#include "platform/win32/text.h"

namespace pixmerle::win32 {

namespace {

// Room for any path the system accepts, not only MAX_PATH.
constexpr std::size_t FileNameRoom = 32768;

std::wstring trimmed(const std::wstring& s) {
    const auto first = s.find_first_not_of(L' ');
    if (first == std::wstring::npos) return {};
    return s.substr(first, s.find_last_not_of(L' ') - first + 1);
}

// "Text|pattern|Text|pattern" as the dialog wants it: parts ended by zeros, a zero more at the
// end. Patterns lose surrounding blanks ("Sound files WAVE (*.wav) | *.wav" must still match).
std::wstring filterParts(const std::string& filter) {
    std::wstring out;
    std::wstring part;
    bool pattern = false;
    const std::wstring wide = widen(filter);
    for (std::size_t i = 0; i <= wide.size(); ++i) {
        if (i < wide.size() && wide[i] != L'|') {
            part += wide[i];
            continue;
        }
        out += pattern ? trimmed(part) : part;
        out += L'\0';
        part.clear();
        pattern = !pattern;
    }
    out += L'\0';
    return out;
}

bool runDialog(FileDialog& dialog, bool save) {
    const std::wstring filter = filterParts(dialog.filter);
    const std::wstring title = widen(dialog.title);
    const std::wstring initialDir = widen(dialog.initialDir);
    std::vector<wchar_t> name(FileNameRoom, L'\0');
    const std::wstring proposed = widen(dialog.fileName);
    if (proposed.size() < name.size()) proposed.copy(name.data(), proposed.size());

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = toHwnd(dialog.owner);
    ofn.lpstrFilter = dialog.filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = dialog.filterIndex > 0 ? static_cast<DWORD>(dialog.filterIndex) : 0;
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<DWORD>(name.size());
    ofn.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.lpstrDefExt = nullptr;
    // The process's current directory stays put: relative autosave folders keep their meaning.
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    if (!save) ofn.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    const BOOL confirmed = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (confirmed == FALSE) return false;
    dialog.fileName = narrow(name.data());
    dialog.filterIndex = static_cast<int>(ofn.nFilterIndex);
    return true;
}

}  // namespace

bool Win32Dialogs::saveDialog(FileDialog& dialog) { return runDialog(dialog, true); }

bool Win32Dialogs::openDialog(FileDialog& dialog) { return runDialog(dialog, false); }

}  // namespace pixmerle::win32
