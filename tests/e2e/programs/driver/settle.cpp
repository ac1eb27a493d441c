// Reads that wait until what they read is there and holds still, and the picture of the
// desktop a failing command leaves behind.
#include "driver.h"

namespace pixdriver {

std::optional<std::wstring> readText(HWND h) {
  bool ok = false;
  LRESULT n = sendTimeout(h, WM_GETTEXTLENGTH, 0, 0, &ok);
  if (!ok || n < 0) return std::nullopt;
  if (n == 0) return std::wstring();
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  LRESULT got = sendTimeout(h, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data()), &ok);
  if (!ok || got < 0) return std::nullopt;
  s.resize(static_cast<size_t>(got));
  return s;
}

std::optional<Json> settled(long long timeoutMs, const std::function<std::optional<Json>()>& read) {
  // Two equal complete reads a moment apart: a window that is still being filled in (texts
  // set after it shows, controls added) or a target too busy to answer does not pass.
  std::optional<Json> last;
  std::optional<Json> stable;
  waitFor(timeoutMs, [&] {
    std::optional<Json> now = read();
    if (now && last && now->str() == last->str()) {
      stable = now;
      return true;
    }
    last = now;
    Sleep(35);
    return false;
  });
  return stable;
}

namespace {

std::vector<HWND> childWindows(HWND h) {
  std::vector<HWND> out;
  EnumChildWindows(
      h, [](HWND c, LPARAM lp) -> BOOL { return reinterpret_cast<std::vector<HWND>*>(lp)->push_back(c), TRUE; },
      reinterpret_cast<LPARAM>(&out));
  return out;
}

// A child as the failure report shows it; an unread text (the target did not answer) is null.
Json childSeen(HWND c) {
  Json j;
  j.field("class", className(c)).field("id", GetDlgCtrlID(c));
  if (auto name = componentName(c); !name.empty()) j.field("name", name);
  if (auto text = readText(c)) {
    j.field("text", *text);
  } else {
    j.raw("text", "null");
  }
  return j.flag("shown", (GetWindowLongW(c, GWL_STYLE) & WS_VISIBLE) != 0);
}

}  // namespace

Json scene() {
  std::vector<Json> windows;
  for (HWND h : findTopLevel(WindowQuery{})) {
    const std::wstring cls = className(h);
    const bool box = cls == L"#32770";
    // Wine keeps many hidden helper windows; the shown ones and every dialog tell the story.
    if (!IsWindowVisible(h) && !box) continue;
    wchar_t title[512] = {};
    GetWindowTextW(h, title, 512);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    Json w;
    w.field("hwnd", hex(reinterpret_cast<std::uintptr_t>(h)))
        .field("class", cls)
        .field("title", std::wstring(title))
        .field("pid", pid)
        .flag("visible", IsWindowVisible(h));
    if (box) {
      std::vector<Json> children;
      for (HWND c : childWindows(h)) children.push_back(childSeen(c));
      w.objects("children", children);
    }
    windows.push_back(w);
  }
  return Json().objects("seen", windows);
}

}  // namespace pixdriver
