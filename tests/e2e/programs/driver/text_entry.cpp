// Text entering an edit field of another process without typing: a paste from the clipboard
// (WM_PASTE) and EM_REPLACESEL. Each prints the field afterwards.
#include <cstring>

#include "driver.h"

namespace pixdriver {

namespace {

// The control --name inside the first window that matches.
HWND field(const Args& a) {
  auto name = a.get("name");
  if (!name) throw UsageError{"--name is required"};
  const WindowQuery query = windowQuery(a);
  HWND found = nullptr;
  waitFor(a.num("timeout-ms", DefaultTimeoutMs), [&] {
    for (HWND top : findTopLevel(query))
      if ((found = findDescendant(top, *name)) != nullptr) return true;
    return false;
  });
  return found;
}

std::wstring requiredText(const Args& a) {
  auto text = a.get("text");
  if (!text) throw UsageError{"--text is required"};
  return *text;
}

bool putOnClipboard(const std::wstring& text) {
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return false;
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  bool ok = waitFor(2000, [] { return OpenClipboard(nullptr) != FALSE; });
  ok = ok && EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  if (!ok) GlobalFree(memory);
  CloseClipboard();
  return ok;
}

int cmdPaste(const Args& a) {
  const std::wstring text = requiredText(a);
  HWND h = field(a);
  if (!h) return emit(Json().field("error", "control not found")), ExitNotFound;
  if (!putOnClipboard(text)) return emit(Json().field("error", "clipboard busy")), ExitFailed;
  bool sent = false;
  sendTimeout(h, WM_PASTE, 0, 0, &sent);
  emit(controlInfo(h).flag("sent", sent));
  return sent ? ExitOk : ExitFailed;
}

int cmdReplaceSel(const Args& a) {
  const std::wstring text = requiredText(a);
  HWND h = field(a);
  if (!h) return emit(Json().field("error", "control not found")), ExitNotFound;
  bool sent = false;
  // The system carries the string across to the other process for this edit message.
  sendTimeout(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()), &sent);
  emit(controlInfo(h).flag("sent", sent));
  return sent ? ExitOk : ExitFailed;
}

}  // namespace

const std::vector<CommandInfo>& textEntryCommands() {
  static const std::vector<CommandInfo> commands = {
      {"paste", cmdPaste, "WINDOW --name N --text T   T to the clipboard, then WM_PASTE to the field"},
      {"replacesel", cmdReplaceSel, "WINDOW --name N --text T   EM_REPLACESEL with T"},
  };
  return commands;
}

}  // namespace pixdriver
