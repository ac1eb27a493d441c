// Keeps the session's desktop open between tests.
#include "driver.h"

namespace pixdriver {

namespace {

// Wine closes a desktop a second after its last program ends, and the next program to start
// brings up a new desktop process and waits for it (up to 10 s). The tests start and kill a
// program each; this process stays on the desktop for the whole session instead.
int cmdKeepDesktop(const Args&) {
  if (!GetDesktopWindow()) return emit(Json().field("error", "no desktop")), ExitFailed;
  emit(Json().flag("holding", true));
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return ExitOk;
}

// On Windows the shell takes the foreground when the program that had it ends; on a bare X
// display nothing does, and Wine hands key events to no raw input listener while no window has
// the foreground. The desktop window takes it here, as the shell would.
int cmdDesktopForeground(const Args& a) {
  HWND desktop = GetDesktopWindow();
  if (GetForegroundWindow() == nullptr) SetForegroundWindow(desktop);
  const bool ok = waitFor(a.num("timeout-ms", DefaultTimeoutMs), [] { return GetForegroundWindow() != nullptr; });
  if (!ok) return emit(Json().field("error", "no foreground window")), ExitFailed;
  emit(windowInfo(GetForegroundWindow()));
  return ExitOk;
}

}  // namespace

const std::vector<CommandInfo>& desktopCommands() {
  static const std::vector<CommandInfo> commands = {
      {"keepdesktop", cmdKeepDesktop, "  stays on the desktop until ended, so that it stays open"},
      {"desktopforeground", cmdDesktopForeground,
       "[--timeout-ms N]   the desktop window takes the foreground when no window has it"},
  };
  return commands;
}

}  // namespace pixdriver
