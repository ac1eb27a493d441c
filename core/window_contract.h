#pragma once
// What other programs rely on of this one's windows: the second instance finds the first by
// them, and the end-to-end driver (tests/e2e/programs/driver) reads them from this header too.
namespace pixmerle {

// The hidden application window's class; its "UID" property marks it (app/checkinst.h).
inline constexpr const wchar_t* ApplicationClass = L"PixmerleApp";
// The notification-area icon's mouse messages reach the main window as this message
// (WM_USER), the mouse message in lParam.
inline constexpr unsigned TrayCallbackMessage = 0x0400;
// Registered window message (RegisterWindowMessage) that asks the running program to quit
// without its question; posted to the main window ("TForm2") by the installer.
inline constexpr const wchar_t* QuitRequestMessage = L"PixmerleQuitRequest";
// Every control window carries this property: the global atom of its component name.
inline constexpr const wchar_t* ComponentNameProperty = L"PixmerleName";

}  // namespace pixmerle
