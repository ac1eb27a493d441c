// The monitors, a window's frame as the DWM reports it, and a DPI change delivered inside the
// program's GUI thread (through pixdpihook.dll, beside this program).
#include "driver.h"

namespace pixdriver {

namespace {

constexpr long long DisplayTimeoutMs = 10000;

// Polls until a top-level window matches and takes the first one found; null after the timeout,
// which the callers report as ExitNotFound.
HWND firstWindow(const Args& a) {
  const WindowQuery q = windowQuery(a);
  HWND found = nullptr;
  waitFor(a.num("timeout-ms", DisplayTimeoutMs), [&] {
    const auto all = findTopLevel(q);
    found = all.empty() ? nullptr : all.front();
    return found != nullptr;
  });
  return found;
}

std::vector<long long> rectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  Json m;
  m.ints("rect", rectOf(info.rcMonitor))
      .ints("work", rectOf(info.rcWork))
      .flag("primary", (info.dwFlags & MONITORINFOF_PRIMARY) != 0);
  // `data` is the address of the vector in cmdMonitors, still alive because EnumDisplayMonitors
  // makes its callbacks before it returns.
  reinterpret_cast<std::vector<Json>*>(data)->push_back(m);
  return TRUE;
}

int cmdMonitors(const Args&) {
  std::vector<Json> monitors;
  EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&monitors));
  Json j;
  // Unlike the monitors' left, top, right, bottom, this is x, y, width, height; x or y is negative
  // when a monitor lies left of or above the primary one.
  j.objects("monitors", monitors)
      .ints("virtual", {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                        GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)});
  emit(j);
  return ExitOk;
}

// GetWindowRect beside DwmGetWindowAttribute(DWMWA_EXTENDED_FRAME_BOUNDS) and its result.
int cmdFrame(const Args& a) {
  HWND window = firstWindow(a);
  if (window == nullptr) {
    emit(Json().field("error", "window not found"));
    return ExitNotFound;
  }
  RECT outer{};
  GetWindowRect(window, &outer);
  Json j;
  j.ints("window", rectOf(outer));
  using Fn = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
  const HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
  // Looked up at run time, so that without the function the command still reports the window
  // rectangle, with `dwmapi` false.
  const auto get = dwm != nullptr
                       ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(dwm, "DwmGetWindowAttribute")))
                       : nullptr;
  j.flag("dwmapi", get != nullptr);
  if (get != nullptr) {
    // Zeroed first, so a failed call prints a defined rectangle; `hresult` tells whether it means
    // anything.
    RECT frame{};
    const HRESULT hr = get(window, 9 /* DWMWA_EXTENDED_FRAME_BOUNDS */, &frame, sizeof frame);
    j.field("hresult", hex(static_cast<std::uint32_t>(hr))).ints("frame", rectOf(frame));
  }
  emit(j);
  return ExitOk;
}

// Hooks the window's thread, posts the marker and waits for the property the hook sets once
// WM_DPICHANGED is handled. With --dpi 144 and --from 96, an 800x600 window is offered 1200x900.
int cmdDpiChange(const Args& a) {
  const long long dpi = a.num("dpi", 0);
  const long long from = a.num("from", 96);
  // The hook divides by the old DPI, so zero must not reach it.
  if (dpi <= 0 || from <= 0) throw UsageError{"--dpi N (and --from N, 96 unless given) are required"};
  HWND window = firstWindow(a);
  if (window == nullptr) {
    emit(Json().field("error", "window not found"));
    return ExitNotFound;
  }
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dll = path;
  // Keeps the folder with its trailing backslash and swaps the file name; with no backslash, npos
  // + 1 wraps to 0 and the bare name is left.
  dll = dll.substr(0, dll.find_last_of(L'\\') + 1) + L"pixdpihook.dll";
  const HMODULE module = LoadLibraryW(dll.c_str());
  const auto proc =
      module != nullptr
          ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module, "PixdriverGetMessageHook")))
          : nullptr;
  if (proc == nullptr) {
    emit(Json().field("error", "pixdpihook.dll not loaded").field("path", dll));
    return ExitFailed;
  }
  // The hook is limited to the thread that owns the window, and the DLL's module is passed because
  // it has to be loaded into that other process.
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, proc, module, thread);
  if (hook == nullptr) {
    emit(Json().field("error", "SetWindowsHookEx failed").field("code", GetLastError()));
    return ExitFailed;
  }
  // A property left by an earlier change to the same DPI would end the wait below at once.
  RemovePropW(window, L"PixdriverDpi");
  // Posted, not sent: a WH_GETMESSAGE hook sees only messages taken from the queue.
  PostMessageW(window, RegisterWindowMessageW(L"PixdriverDpiChange"), static_cast<WPARAM>(dpi),
               static_cast<LPARAM>(from));
  // A missing property reads as 0, which never equals `dpi`, checked above to be positive.
  const bool done = waitFor(a.num("timeout-ms", DisplayTimeoutMs),
                            [&] { return reinterpret_cast<INT_PTR>(GetPropW(window, L"PixdriverDpi")) == dpi; });
  // Removed only after the wait, since the marker does nothing unless the hook is in place when
  // the thread retrieves it.
  UnhookWindowsHookEx(hook);
  RECT r{};
  // Read after the change, so it shows the size the program really took, not the one suggested.
  GetWindowRect(window, &r);
  emit(Json().flag("done", done).field("dpi", dpi).ints("rect", rectOf(r)));
  return done ? ExitOk : ExitFailed;
}

}  // namespace

const std::vector<CommandInfo>& displayCommands() {
  static const std::vector<CommandInfo> commands = {
      {"monitors", cmdMonitors, "  every monitor's rectangle and work area, the virtual screen"},
      {"frame", cmdFrame, "WINDOW   GetWindowRect and DwmGetWindowAttribute(EXTENDED_FRAME_BOUNDS)"},
      {"dpichange", cmdDpiChange,
       "WINDOW --dpi N [--from N]   WM_DPICHANGED sent inside the window's thread (pixdpihook.dll)"},
  };
  return commands;
}

}  // namespace pixdriver
