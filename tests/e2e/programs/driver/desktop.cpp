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

}  // namespace

const std::vector<CommandInfo>& desktopCommands() {
  static const std::vector<CommandInfo> commands = {
      {"keepdesktop", cmdKeepDesktop, "  stays on the desktop until ended, so that it stays open"},
  };
  return commands;
}

}  // namespace pixdriver
