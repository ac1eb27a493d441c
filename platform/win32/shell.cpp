// ShellExecute for the post-save actions.
// windows.h (through the platform header) comes before the other system headers.
#include "platform/win32/win32_platform.h"

#include <shellapi.h>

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

}  // namespace pixmerle::win32
