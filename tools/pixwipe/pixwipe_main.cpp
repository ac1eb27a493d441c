// pixwipe.exe: a windowless program; only its message boxes are seen.
#include <windows.h>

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
    pixwipe::Run(host, registry);
    return 0;
}
