// Capture-to-file latency: presses keys and times until a file is complete, all inside one
// process so that no process start-up lands in the figure.
#include <chrono>

#include "driver.h"

namespace pixdriver {
namespace {

// The writer has closed the file once nobody else holds it open.
bool fileFinished(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  GetFileSizeEx(h, &size);
  CloseHandle(h);
  return size.QuadPart > 0;
}

int cmdTimedPress(const Args& a) {
  if (a.positional().size() != 1) throw UsageError{"expected KEY[,KEY...]"};
  auto path = a.get("file");
  if (!path) throw UsageError{"--file is required"};
  std::vector<WORD> keys;
  for (const auto& name : split(a.positional()[0], L',')) keys.push_back(parseKey(name));
  const long long hold = a.num("hold-ms", 0);
  const long long timeout = a.num("timeout-ms", 20000);

  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  for (WORD k : keys) keyEvent(k, true);
  const auto pressed = Clock::now();
  bool released = false;
  auto release = [&] {
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) keyEvent(*it, false);
    released = true;
  };
  double finishedMs = -1;
  while (ms(Clock::now() - pressed) < static_cast<double>(timeout)) {
    // Held at least --hold-ms and until the file is there, so that no poll tick misses it.
    if (!released && finishedMs >= 0 && ms(Clock::now() - pressed) >= static_cast<double>(hold)) release();
    if (finishedMs < 0 && fileFinished(*path)) finishedMs = ms(Clock::now() - pressed);
    if (finishedMs >= 0 && released) break;
    Sleep(1);
  }
  if (!released) release();
  Json j;
  j.field("file", *path).flag("finished", finishedMs >= 0);
  j.raw("ms", std::to_string(finishedMs));
  emit(j);
  return finishedMs >= 0 ? ExitOk : ExitFailed;
}

}  // namespace

const std::vector<CommandInfo>& captureCommands() {
  static const std::vector<CommandInfo> commands{
      {"timedpress", cmdTimedPress,
       "KEY[,KEY...] --file PATH [--hold-ms 0] [--timeout-ms 20000]   ms from key-down to the file closed;\n"
       "             the keys stay down until then"},
  };
  return commands;
}

}  // namespace pixdriver
