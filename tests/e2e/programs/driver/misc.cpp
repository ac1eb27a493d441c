// Popup menus, message boxes, process priority, files, screen facts.
#include "driver.h"

#include <cstdio>
#include <cstring>

namespace pixdriver {

namespace {

std::vector<HWND> visibleOfClass(const wchar_t* cls, const std::optional<std::wstring>& title) {
  WindowQuery q;
  q.cls = cls;
  q.title = title;
  q.wantsVisible = true;
  return findTopLevel(q);
}

// Chooses an item of the open popup menu with the keyboard. Menus of another process cannot
// be read under Wine, so items are counted: --index N is the N-th item that is not a separator,
// --sub K the K-th of the submenu it opens.
int cmdMenu(const Args& a) {
  long long timeout = a.num("timeout-ms", DefaultTimeoutMs);
  std::vector<HWND> menus;
  if (!waitFor(timeout, [&] { return !(menus = visibleOfClass(L"#32768", std::nullopt)).empty(); })) {
    emit(Json().field("error", "no popup menu"));
    return ExitNotFound;
  }
  Json info = windowInfo(menus.front());
  if (a.has("escape")) {
    keyEvent(VK_ESCAPE, true);
    keyEvent(VK_ESCAPE, false);
  } else {
    long long index = a.num("index", -1);
    if (index < 0) throw UsageError{"--index N or --escape is required"};
    const auto tap = [](WORD key) {
      keyEvent(key, true);
      keyEvent(key, false);
    };
    for (long long i = 0; i <= index; ++i) tap(VK_DOWN);
    // --sub K: the item opens a submenu (its first item selected), then its K-th item.
    if (a.has("sub")) {
      tap(VK_RIGHT);
      for (long long i = 0; i < a.num("sub", 0); ++i) tap(VK_DOWN);
    }
    keyEvent(VK_RETURN, true);
    keyEvent(VK_RETURN, false);
  }
  bool closed = waitFor(timeout, [&] { return visibleOfClass(L"#32768", std::nullopt).empty(); });
  Json j;
  j.raw("menu", info.str()).flag("closed", closed);
  emit(j);
  return closed ? ExitOk : ExitFailed;
}

std::wstring withoutAccel(const std::wstring& s) {
  std::wstring out;
  for (wchar_t c : s)
    if (c != L'&') out += c;
  return lower(out);
}

std::vector<HWND> childrenOf(HWND h) {
  std::vector<HWND> out;
  EnumChildWindows(
      h, [](HWND c, LPARAM lp) -> BOOL { return reinterpret_cast<std::vector<HWND>*>(lp)->push_back(c), TRUE; },
      reinterpret_cast<LPARAM>(&out));
  return out;
}

HWND childByText(HWND dlg, const std::wstring& text) {
  for (HWND c : childrenOf(dlg))
    if (lower(className(c)) == L"button" && withoutAccel(windowText(c)) == withoutAccel(text)) return c;
  return nullptr;
}

// A standard dialog (class #32770, e.g. a message box): reports its controls, then optionally
// sets check boxes, puts a text into an edit field (by id, or the first visible one: a file
// dialog's name), presses a button (by text or id) and waits for the dialog to close.
int cmdDialog(const Args& a) {
  long long timeout = a.num("timeout-ms", DefaultTimeoutMs);
  std::vector<HWND> dialogs;
  if (!waitFor(timeout, [&] { return !(dialogs = visibleOfClass(L"#32770", a.get("title"))).empty(); })) {
    emit(Json().field("error", "no dialog"));
    return ExitNotFound;
  }
  HWND dlg = dialogs.front();
  // A box is read once its thread answers for every control and a second read agrees: a
  // process that took long to start is taken for hung at first and its texts do not come
  // back, and a box may still be getting its final texts as it shows.
  std::wstring message;
  const auto read = [&]() -> std::optional<Json> {
    std::vector<Json> controls;
    std::wstring longest;
    for (HWND c : childrenOf(dlg)) {
      bool complete = false;
      controls.push_back(controlInfo(c, &complete));
      if (!complete) return std::nullopt;
      if (lower(className(c)) == L"static") {
        std::optional<std::wstring> text = readText(c);
        if (!text) return std::nullopt;
        if (text->size() > longest.size()) longest = *text;
      }
    }
    message = longest;
    Json j = windowInfo(dlg);
    j.field("message", longest).objects("controls", controls);
    return j;
  };
  std::optional<Json> settledBox = settled(timeout, read);
  if (!settledBox)
    return emit(Json().field("error", "no settled read of the dialog").field("title", a.str("title"))), ExitFailed;
  Json j = *settledBox;

  for (auto [opt, want] : {std::pair{"check", BST_CHECKED}, std::pair{"uncheck", BST_UNCHECKED}}) {
    auto text = a.get(opt);
    if (!text) continue;
    HWND box = childByText(dlg, *text);
    if (!box) return emit(Json().field("error", "check box not found").field("text", *text)), ExitNotFound;
    if (sendTimeout(box, BM_GETCHECK, 0, 0) != want) sendTimeout(box, BM_CLICK, 0, 0);
    if (sendTimeout(box, BM_GETCHECK, 0, 0) != want) sendTimeout(box, BM_SETCHECK, static_cast<WPARAM>(want), 0);
  }
  if (auto text = a.get("set-text")) {
    HWND edit = nullptr;
    if (auto editId = a.get("edit-id")) {
      edit = GetDlgItem(dlg, static_cast<int>(parseNumber(*editId)));
    } else {
      for (HWND c : childrenOf(dlg))
        if (lower(className(c)) == L"edit" && IsWindowVisible(c)) {
          edit = c;
          break;
        }
    }
    if (!edit) return emit(Json().field("error", "edit field not found")), ExitNotFound;
    sendTimeout(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text->c_str()));
  }
  HWND button = nullptr;
  if (auto id = a.get("id")) {
    button = GetDlgItem(dlg, static_cast<int>(parseNumber(*id)));
    if (!button) return emit(Json().field("error", "button id not found")), ExitNotFound;
  } else if (auto text = a.get("button")) {
    // A message box may be shown a moment before its buttons have their final texts.
    waitFor(timeout, [&] { return (button = childByText(dlg, *text)) != nullptr; });
    if (!button)
      return emit(Json().field("error", "button not found").field("text", *text).field("message", message)),
             ExitNotFound;
  }
  if (button) {
    deliver(button, BM_CLICK, 0, 0);
  } else if (a.has("close")) {
    PostMessageW(dlg, WM_CLOSE, 0, 0);
  }
  if (button || a.has("close")) {
    bool closed = waitFor(timeout, [&] { return !IsWindow(dlg) || !IsWindowVisible(dlg); });
    j.flag("closed", closed);
    emit(j);
    return closed ? ExitOk : ExitFailed;
  }
  emit(j);
  return ExitOk;
}

const char* priorityName(DWORD c) {
  switch (c) {
    case IDLE_PRIORITY_CLASS:
      return "IDLE";
    case BELOW_NORMAL_PRIORITY_CLASS:
      return "BELOW_NORMAL";
    case NORMAL_PRIORITY_CLASS:
      return "NORMAL";
    case ABOVE_NORMAL_PRIORITY_CLASS:
      return "ABOVE_NORMAL";
    case HIGH_PRIORITY_CLASS:
      return "HIGH";
    case REALTIME_PRIORITY_CLASS:
      return "REALTIME";
    default:
      return "UNKNOWN";
  }
}

// The priority class of a process, by its Windows process id or by one of its windows.
int cmdPriority(const Args& a) {
  DWORD pid = 0;
  WindowQuery q = windowQuery(a);
  if (q.pid && !q.cls && !q.title && !q.hwnd) {
    pid = *q.pid;
  } else {
    auto found = findTopLevel(q);
    if (found.empty()) return emit(Json().field("error", "window not found")), ExitNotFound;
    GetWindowThreadProcessId(found.front(), &pid);
  }
  HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!p) return emit(Json().field("error", "cannot open process").field("pid", pid)), ExitNotFound;
  DWORD c = GetPriorityClass(p);
  CloseHandle(p);
  emit(Json().field("pid", pid).field("value", c).field("class", priorityName(c)));
  return ExitOk;
}

// Opens a file as an image viewer does, sharing reads and writes but not deletion (so it cannot
// be replaced), says so, and keeps it open for --ms.
int cmdHoldFile(const Args& a) {
  if (a.positional().size() != 1) throw UsageError{"expected one path"};
  HANDLE file = CreateFileW(a.positional()[0].c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return emit(Json().field("error", static_cast<long long>(GetLastError()))), ExitFailed;
  emit(Json().flag("held", true));
  std::fflush(stdout);
  Sleep(static_cast<DWORD>(a.num("ms", 20000)));
  CloseHandle(file);
  return ExitOk;
}

// Waits for a file to exist (and reach --min-size bytes); a Windows path.
int cmdWaitFile(const Args& a) {
  if (a.positional().size() != 1) throw UsageError{"expected one path"};
  const std::wstring& path = a.positional()[0];
  long long minSize = a.num("min-size", 0);
  WIN32_FILE_ATTRIBUTE_DATA d{};
  bool ok = waitFor(a.num("timeout-ms", DefaultTimeoutMs), [&] {
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &d)) return false;
    long long size = (static_cast<long long>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
    return size >= minSize;
  });
  Json j;
  j.field("path", path).flag("exists", ok);
  if (ok) j.field("size", (static_cast<long long>(d.nFileSizeHigh) << 32) | d.nFileSizeLow);
  emit(j);
  return ok ? ExitOk : ExitFailed;
}

HKEY parseRoot(const std::wstring& key, std::wstring& rest) {
  static const std::pair<const wchar_t*, HKEY> roots[] = {{L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
                                                          {L"HKCU", HKEY_CURRENT_USER},
                                                          {L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
                                                          {L"HKLM", HKEY_LOCAL_MACHINE},
                                                          {L"HKEY_USERS", HKEY_USERS},
                                                          {L"HKU", HKEY_USERS},
                                                          {L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT}};
  auto slash = key.find(L'\\');
  std::wstring root = key.substr(0, slash);
  rest = slash == std::wstring::npos ? L"" : key.substr(slash + 1);
  for (auto [name, h] : roots)
    if (lower(root) == lower(name)) return h;
  throw UsageError{"unknown registry root in " + utf8(key)};
}

const char* regTypeName(DWORD t) {
  switch (t) {
    case REG_SZ:
      return "REG_SZ";
    case REG_EXPAND_SZ:
      return "REG_EXPAND_SZ";
    case REG_MULTI_SZ:
      return "REG_MULTI_SZ";
    case REG_DWORD:
      return "REG_DWORD";
    case REG_QWORD:
      return "REG_QWORD";
    case REG_BINARY:
      return "REG_BINARY";
    case REG_NONE:
      return "REG_NONE";
    default:
      return "REG_OTHER";
  }
}

// One value as JSON: the type, the stored size in bytes, and the data decoded by its type.
std::string regValueJson(DWORD type, const std::vector<BYTE>& data) {
  Json j;
  j.field("type", regTypeName(type)).field("size", static_cast<long long>(data.size()));
  std::string hexData;
  for (BYTE b : data) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02x", b);
    hexData += buf;
  }
  j.field("hex", hexData);
  if (type == REG_DWORD && data.size() == 4) {
    DWORD v;
    std::memcpy(&v, data.data(), 4);
    j.field("data", static_cast<long long>(v));
  } else if (type == REG_QWORD && data.size() == 8) {
    unsigned long long v;
    std::memcpy(&v, data.data(), 8);
    j.field("data", static_cast<long long>(v));
  } else if (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ) {
    std::wstring text(data.size() / 2, L'\0');
    std::memcpy(text.data(), data.data(), text.size() * 2);
    if (type == REG_MULTI_SZ) {
      std::vector<std::wstring> items;
      for (auto& item : split(text, L'\0'))
        if (!item.empty()) items.push_back(item);
      j.strings("data", items);
    } else {
      j.field("data", text.substr(0, text.find(L'\0')));
    }
  }
  return j.str();
}

// The values of a registry key read with the W API, so texts come back exactly as stored.
int cmdReg(const Args& a) {
  if (a.positional().size() != 1) throw UsageError{"expected one key, e.g. HKCU\\Software\\Pixmerle"};
  std::wstring path;
  HKEY root = parseRoot(a.positional()[0], path);
  HKEY key = nullptr;
  Json j;
  j.field("key", a.positional()[0]);
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    emit(j.flag("exists", false));
    return a.has("value") ? ExitNotFound : ExitOk;
  }
  auto only = a.get("value");
  std::string values = "{";
  bool found = false;
  for (DWORD i = 0;; ++i) {
    wchar_t name[16384];
    DWORD nameLen = 16384, type = 0, size = 0;
    if (RegEnumValueW(key, i, name, &nameLen, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
    std::vector<BYTE> data(size);
    nameLen = 16384;
    RegEnumValueW(key, i, name, &nameLen, nullptr, &type, data.data(), &size);
    data.resize(size);
    if (only && lower(*only) != lower(name)) continue;
    found = true;
    values += (values.size() > 1 ? ", " : "") + quote(name) + ": " + regValueJson(type, data);
  }
  RegCloseKey(key);
  emit(j.flag("exists", true).raw("values", values + "}"));
  return only && !found ? ExitNotFound : ExitOk;
}

// The clipboard's text (CF_UNICODETEXT); with --set, replaces it first.
int cmdClipboard(const Args& a) {
  if (!OpenClipboard(nullptr)) return emit(Json().field("error", "clipboard busy")), ExitFailed;
  if (auto text = a.get("set")) {
    EmptyClipboard();
    const size_t bytes = (text->size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
      std::memcpy(GlobalLock(memory), text->c_str(), bytes);
      GlobalUnlock(memory);
      if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
  }
  Json j;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      j.field("text", std::wstring(chars));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  emit(j);
  return ExitOk;
}

int cmdScreen(const Args&) {
  HDC dc = GetDC(nullptr);
  Json j;
  j.field("width", GetSystemMetrics(SM_CXSCREEN))
      .field("height", GetSystemMetrics(SM_CYSCREEN))
      .field("bits", GetDeviceCaps(dc, BITSPIXEL))
      .field("dpi", GetDeviceCaps(dc, LOGPIXELSX));
  ReleaseDC(nullptr, dc);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  j.ints("workarea", {work.left, work.top, work.right, work.bottom});
  emit(j);
  return ExitOk;
}

}  // namespace

const std::vector<CommandInfo>& miscCommands() {
  static const std::vector<CommandInfo> commands = {
      {"menu", cmdMenu,
       "(--index N [--sub K] | --escape) [--timeout-ms N]   N-th non-separator item of the open popup (K-th of its "
       "submenu)"},
      {"dialog", cmdDialog,
       "[--title T] [--check TEXT] [--uncheck TEXT] [--set-text T [--edit-id N]] [--button TEXT | --id N | --close] "
       "[--timeout-ms N]"},
      {"priority", cmdPriority, "(--pid WINPID | WINDOW)   priority class of the process"},
      {"waitfile", cmdWaitFile, "PATH [--min-size N] [--timeout-ms N]"},
      {"holdfile", cmdHoldFile, "PATH [--ms 20000]   open without delete sharing, for that long"},
      {"reg", cmdReg, "KEY [--value NAME]   values with type, size, data (HKCU\\..., HKLM\\...)"},
      {"screen", cmdScreen, "  screen size, depth, dpi, work area"},
      {"clipboard", cmdClipboard, "[--set T]   the clipboard's text"},
  };
  return commands;
}

}  // namespace pixdriver
