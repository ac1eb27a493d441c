#include "platform/win32/text.h"
#include "platform/win32/win32_platform.h"

#include <shellapi.h>

namespace pixmerle::win32 {

namespace {
// The first-version record: its documented size, a tip of 64 characters.
NOTIFYICONDATAW toRecord(const TrayIconRecord& r, HINSTANCE instance) {
    NOTIFYICONDATAW data{};
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = toHwnd(r.window);
    data.uID = r.id;
    data.uFlags = r.flags;
    data.uCallbackMessage = r.callbackMessage;
    // Shared icons from LoadIcon need no release.
    data.hIcon = r.mainIcon ? LoadIconW(instance, L"MAINICON") : nullptr;
    const std::wstring tip = widen(r.tip);
    lstrcpynW(data.szTip, tip.c_str(), 64);
    return data;
}
}  // namespace

bool Win32Tray::add(const TrayIconRecord& record) {
    NOTIFYICONDATAW data = toRecord(record, instance_);
    return Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
}

bool Win32Tray::modify(const TrayIconRecord& record) {
    NOTIFYICONDATAW data = toRecord(record, instance_);
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

bool Win32Tray::remove(const TrayIconRecord& record) {
    NOTIFYICONDATAW data = toRecord(record, instance_);
    return Shell_NotifyIconW(NIM_DELETE, &data) != FALSE;
}

// The balloon needs the full record (the first version has no balloon fields); it only
// modifies the icon the small record added.
bool Win32Tray::balloon(const TrayIconRecord& record, const std::string& title, const std::string& text) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = toHwnd(record.window);
    data.uID = record.id;
    data.uFlags = NIF_INFO;
    data.dwInfoFlags = NIIF_INFO;
    data.uTimeout = 10000;  // read by systems before Vista; later ones use the user's setting
    lstrcpynW(data.szInfoTitle, widen(title).c_str(), ARRAYSIZE(data.szInfoTitle));
    lstrcpynW(data.szInfo, widen(text).c_str(), ARRAYSIZE(data.szInfo));
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

}  // namespace pixmerle::win32
