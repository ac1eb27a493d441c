// pixwipe.exe: a windowless program; only its message boxes are seen (with /S not even those:
// its exit code tells how the removal went).
#include <windows.h>

#include <string>

#include "core/product.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_platform.h"
#include "tools/pixwipe/wipe.h"

namespace {

using namespace pixmerle;

class Win32WipeHost : public pixwipe::WipeHost {
public:
    std::string defaultLanguageName() override { return system_.defaultLanguageName(); }
    // The program's windows carry its name as their title.
    bool programRunning() override { return FindWindowW(nullptr, win32::widen(product::Name).c_str()) != nullptr; }
    int messageBox(const std::string& text, const std::string& caption, unsigned flags) override {
        return MessageBoxW(nullptr, win32::widen(text).c_str(), win32::widen(caption).c_str(), flags);
    }

private:
    win32::Win32System system_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    Win32WipeHost host;
    win32::Win32Registry registry;
    const bool silent = pixwipe::SilentRequested(win32::Win32System().commandLineArgs());
    const pixwipe::Outcome outcome = pixwipe::Run(host, registry, silent);
    // Only the silent pass reports by its exit code; the one with boxes has told the user.
    return silent ? static_cast<int>(outcome) : 0;
}
