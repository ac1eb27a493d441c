// ShellExecute for the post-save actions.
// windows.h (through the platform header) comes before the other system headers.
#include "platform/win32/win32_platform.h"

#include <objbase.h>
#include <shellapi.h>

#include "platform/win32/text.h"

namespace pixmerle::win32 {

namespace {

// Shell extensions behind ShellExecute may need COM on the calling thread.
class ComScope {
public:
    ComScope() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComScope() {
        if (initialised_) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialised_;
};

// Null for an empty part: the shell's "none".
const wchar_t* orNull(const std::wstring& s) { return s.empty() ? nullptr : s.c_str(); }

}  // namespace

void Win32Shell::execute(WindowId owner, const ShellRequest& request) {
    const ComScope com;
    const std::wstring verb = widen(request.verb);
    const std::wstring file = widen(request.file);
    const std::wstring parameters = widen(request.parameters);
    const std::wstring directory = widen(request.directory);
    // The result is not examined: the shell reports its own failures, if any.
    ShellExecuteW(toHwnd(owner), orNull(verb), file.c_str(), orNull(parameters), orNull(directory),
                  request.showCommand);
}

}  // namespace pixmerle::win32
