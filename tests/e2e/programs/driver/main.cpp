#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "driver.h"

using namespace pixdriver;

namespace {

std::vector<CommandInfo> allCommands() {
  std::vector<CommandInfo> all;
  for (auto* group : {&inputCommands(), &windowCommands(), &miscCommands(), &captureCommands(), &textEntryCommands(),
                      &sessionCommands(), &layoutCommands(), &clipboardCommands(), &displayCommands(), &paintCommands(),
                      &desktopCommands()})
    all.insert(all.end(), group->begin(), group->end());
  return all;
}

void usage() {
  std::fputs(
      "usage: pixdriver COMMAND [options]\n"
      "Windows are chosen with --class C, --title T, --title-contains T, --hwnd H, --pid P;\n"
      "a control inside it with --name COMPONENT (the \"PixmerleName\" atom).\n"
      "Output: one JSON line. Exit 0 ok, 1 condition not met in time, 2 usage, 3 not found.\n\n",
      stderr);
  for (const auto& c : allCommands()) std::fprintf(stderr, "  %-10s %s\n", c.name, c.usage);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // "\n" rather than the C runtime's CRLF: the harness parses the lines.
  _setmode(_fileno(stdout), _O_BINARY);
  // Real pixels at any DPI: an unaware process would see the program's windows scaled.
  SetProcessDPIAware();
  if (argc < 2) {
    usage();
    return ExitUsage;
  }
  std::string name = utf8(argv[1]);
  for (const auto& c : allCommands()) {
    if (name != c.name) continue;
    try {
      const int rc = c.run(Args(argc, argv, 2));
      // A command that did not succeed also says what was there (on stderr; stdout keeps
      // its one JSON line).
      if (rc != ExitOk) {
        const std::string seen = scene().str() + "\n";
        std::fwrite(seen.data(), 1, seen.size(), stderr);
      }
      return rc;
    } catch (const UsageError& e) {
      std::fprintf(stderr, "pixdriver %s: %s\nusage: pixdriver %s %s\n", c.name, e.message.c_str(), c.name, c.usage);
      return ExitUsage;
    }
  }
  usage();
  return ExitUsage;
}
