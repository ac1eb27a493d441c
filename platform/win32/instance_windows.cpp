#include "platform/win32/text.h"
#include "platform/win32/win32_platform.h"

namespace pixmerle::win32 {

std::string Win32InstanceWindows::className(WindowId window) {
    wchar_t name[256] = {};
    GetClassNameW(toHwnd(window), name, 256);
    return narrow(name);
}

WindowId Win32InstanceWindows::findNext(const std::string& cls, WindowId after) {
    return toId(FindWindowExW(nullptr, toHwnd(after), widen(cls).c_str(), nullptr));
}

std::uintptr_t Win32InstanceWindows::property(WindowId window, const char* name) {
    return reinterpret_cast<std::uintptr_t>(GetPropW(toHwnd(window), widen(name).c_str()));
}

void Win32InstanceWindows::setProperty(WindowId window, const char* name, std::uintptr_t value) {
    SetPropW(toHwnd(window), widen(name).c_str(), reinterpret_cast<HANDLE>(value));
}

void Win32InstanceWindows::sendCopyData(WindowId target, WindowId sender, std::uintptr_t data, std::string_view bytes) {
    // The forwarded text is ANSI; the zero byte at the end stays counted.
    std::string ansi = toAnsi(bytes.substr(0, bytes.size() - 1));
    COPYDATASTRUCT record{};
    record.dwData = data;
    record.cbData = static_cast<DWORD>(ansi.size() + 1);
    record.lpData = ansi.data();
    // A hung first instance must not hang this one forever.
    DWORD_PTR result = 0;
    SendMessageTimeoutW(toHwnd(target), WM_COPYDATA, static_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&record),
                        SMTO_NORMAL, 5000, &result);
}

WindowId Win32InstanceWindows::owner(WindowId window) {
    return static_cast<WindowId>(GetWindowLongPtrW(toHwnd(window), GWLP_HWNDPARENT));
}

bool Win32InstanceWindows::isMinimized(WindowId window) { return IsIconic(toHwnd(window)) != FALSE; }

void Win32InstanceWindows::restore(WindowId window) { ShowWindow(toHwnd(window), SW_RESTORE); }

void Win32InstanceWindows::setForeground(WindowId window) { SetForegroundWindow(toHwnd(window)); }

}  // namespace pixmerle::win32
