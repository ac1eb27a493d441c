// Messages another program or the system sends: a large WM_COPYDATA, the end of the session.
#include "driver.h"

namespace pixdriver {

namespace {

HWND firstTop(const Args& a) {
  const auto found = findTopLevel(windowQuery(a));
  return found.empty() ? nullptr : found.front();
}

UINT timeoutOf(const Args& a) { return static_cast<UINT>(a.num("timeout-ms", 10000)); }

// SendMessageTimeout: a hung or ended target fails instead of blocking the driver.
LRESULT sendWaiting(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT timeoutMs, bool& ok) {
  DWORD_PTR result = 0;
  ok = SendMessageTimeoutW(h, msg, wp, lp, SMTO_NORMAL, timeoutMs, &result) != 0;
  return static_cast<LRESULT>(result);
}

int cmdCopyData(const Args& a) {
  HWND h = firstTop(a);
  if (!h) return ExitNotFound;
  const long long bytes = a.num("bytes", 1);
  if (bytes < 0) throw UsageError{"--bytes must not be negative"};
  std::string data(static_cast<std::size_t>(bytes), 'x');
  COPYDATASTRUCT record{};
  record.cbData = static_cast<DWORD>(data.size());
  record.lpData = data.data();
  bool ok = false;
  const LRESULT r = sendWaiting(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record), timeoutOf(a), ok);
  Json j;
  j.field("hwnd", hex(reinterpret_cast<std::uintptr_t>(h))).field("bytes", bytes).flag("delivered", ok);
  j.field("result", static_cast<long long>(r)).field("error", static_cast<long long>(ok ? 0 : GetLastError()));
  emit(j);
  return ExitOk;  // whether the target took it is the program's business, not the driver's
}

// The session ends as the system ends it: the query, then (when it agrees) the end itself.
int cmdEndSession(const Args& a) {
  HWND h = firstTop(a);
  if (!h) return ExitNotFound;
  const LPARAM reason = a.has("shutdown") ? 0 : ENDSESSION_LOGOFF;
  bool asked = false;
  const LRESULT answer = sendWaiting(h, WM_QUERYENDSESSION, 0, reason, timeoutOf(a), asked);
  const bool agrees = asked && answer != FALSE;
  bool ended = false;
  if (agrees) sendWaiting(h, WM_ENDSESSION, TRUE, reason, timeoutOf(a), ended);
  Json j;
  j.field("hwnd", hex(reinterpret_cast<std::uintptr_t>(h))).flag("asked", asked).flag("agrees", agrees);
  j.flag("ended", ended);
  emit(j);
  return asked && agrees && ended ? ExitOk : ExitFailed;
}

}  // namespace

const std::vector<CommandInfo>& sessionCommands() {
  static const std::vector<CommandInfo> commands{
      {"copydata", cmdCopyData, "WINDOW --bytes N [--timeout-ms 10000]   WM_COPYDATA of N bytes"},
      {"endsession", cmdEndSession,
       "WINDOW [--shutdown] [--timeout-ms 10000]   WM_QUERYENDSESSION, then WM_ENDSESSION if it agrees"},
  };
  return commands;
}

}  // namespace pixdriver
