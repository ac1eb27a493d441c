// Keyboard and mouse through SendInput: the events enter the system's input queue, so another
// process sees them in GetAsyncKeyState and as hardware messages, as with a real keyboard.
#include <algorithm>
#include <chrono>
#include <cwctype>

#include "driver.h"

namespace pixdriver {

void clickAt(int x, int y, bool left, int times) {
  mouseMoveTo(x, y);
  waitForInputTaken(x, y);
  for (int i = 0; i < times; ++i) {
    mouseButton(left, true);
    mouseButton(left, false);
  }
  emit(Json().field("x", x).field("y", y));
}

namespace {

const std::map<std::wstring, WORD>& keyNames() {
  static const std::map<std::wstring, WORD> names = [] {
    std::map<std::wstring, WORD> m = {
        {L"SHIFT", VK_SHIFT},       {L"CONTROL", VK_CONTROL}, {L"CTRL", VK_CONTROL},  {L"MENU", VK_MENU},
        {L"ALT", VK_MENU},          {L"LSHIFT", VK_LSHIFT},   {L"RSHIFT", VK_RSHIFT}, {L"LCONTROL", VK_LCONTROL},
        {L"RCONTROL", VK_RCONTROL}, {L"LMENU", VK_LMENU},     {L"RMENU", VK_RMENU},   {L"LWIN", VK_LWIN},
        {L"SNAPSHOT", VK_SNAPSHOT}, {L"PRINT", VK_SNAPSHOT},  {L"RETURN", VK_RETURN}, {L"ENTER", VK_RETURN},
        {L"ESCAPE", VK_ESCAPE},     {L"ESC", VK_ESCAPE},      {L"TAB", VK_TAB},       {L"SPACE", VK_SPACE},
        {L"BACK", VK_BACK},         {L"DELETE", VK_DELETE},   {L"INSERT", VK_INSERT}, {L"HOME", VK_HOME},
        {L"END", VK_END},           {L"PRIOR", VK_PRIOR},     {L"NEXT", VK_NEXT},     {L"LEFT", VK_LEFT},
        {L"RIGHT", VK_RIGHT},       {L"UP", VK_UP},           {L"DOWN", VK_DOWN},     {L"APPS", VK_APPS}};
    for (int i = 1; i <= 12; ++i) m[L"F" + std::to_wstring(i)] = static_cast<WORD>(VK_F1 + i - 1);
    return m;
  }();
  return names;
}

bool extended(WORD vk) {
  switch (vk) {
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_SNAPSHOT:
    case VK_APPS:
    case VK_LWIN:
      return true;
    default:
      return false;
  }
}

std::vector<WORD> parseKeys(const Args& a) {
  std::vector<WORD> keys;
  for (const auto& p : a.positional())
    for (const auto& k : split(p, L','))
      if (!k.empty()) keys.push_back(parseKey(k));
  if (keys.empty()) throw UsageError{"no keys given"};
  return keys;
}

void sendOne(INPUT in) {
  if (SendInput(1, &in, sizeof in) != 1) throw UsageError{"SendInput refused the event"};
}

Json keyStates(const std::vector<WORD>& keys) {
  std::vector<long long> down;
  for (WORD k : keys) down.push_back((GetAsyncKeyState(k) & 0x8000) ? 1 : 0);
  Json j;
  j.ints("down", down);
  return j;
}

// Presses the keys in order, holds them, releases them in reverse order; with --count, taps
// them that often, each --every-ms after the start of the one before.
int cmdPress(const Args& a) {
  auto keys = parseKeys(a);
  const long long hold = a.num("hold-ms", 100);
  const long long count = a.num("count", 1);
  const long long every = a.num("every-ms", hold + 100);
  if (count < 1 || every < hold) throw UsageError{"--count must be 1 or more, --every-ms at least --hold-ms"};
  Json during;
  using Clock = std::chrono::steady_clock;
  Clock::duration longest{};
  const ULONGLONG start = GetTickCount64();
  for (long long n = 0; n < count; ++n) {
    // Paced from the first press, so the intervals do not drift on a busy machine.
    const ULONGLONG due = start + static_cast<ULONGLONG>(n * every);
    if (const ULONGLONG now = GetTickCount64(); now < due) Sleep(static_cast<DWORD>(due - now));
    for (WORD k : keys) keyEvent(k, true);
    const auto down = Clock::now();
    if (n == 0) during = keyStates(keys);
    Sleep(static_cast<DWORD>(hold));
    // Sleep may overrun on a loaded machine: what the target saw is measured, not assumed.
    longest = std::max(longest, Clock::now() - down);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) keyEvent(*it, false);
  }
  Json j;
  j.raw("while_held", during.str()).raw("after", keyStates(keys).str());
  j.field("ms", static_cast<long long>(GetTickCount64() - start));
  j.field("held_ms", static_cast<long long>(std::chrono::ceil<std::chrono::milliseconds>(longest).count()));
  emit(j);
  return ExitOk;
}

int cmdKeyDown(const Args& a) {
  auto keys = parseKeys(a);
  for (WORD k : keys) keyEvent(k, true);
  emit(keyStates(keys));
  return ExitOk;
}

int cmdKeyUp(const Args& a) {
  auto keys = parseKeys(a);
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) keyEvent(*it, false);
  emit(keyStates(keys));
  return ExitOk;
}

int cmdKeyState(const Args& a) {
  emit(keyStates(parseKeys(a)));
  return ExitOk;
}

// Types text into whatever has the keyboard focus, as Unicode characters.
int cmdType(const Args& a) {
  auto text = a.get("text");
  if (!text) throw UsageError{"--text is required"};
  long long delay = a.num("delay-ms", 5);
  for (wchar_t c : *text) {
    for (bool down : {true, false}) {
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      in.ki.wScan = c;
      in.ki.dwFlags = KEYEVENTF_UNICODE | (down ? 0 : KEYEVENTF_KEYUP);
      sendOne(in);
    }
    Sleep(static_cast<DWORD>(delay));
  }
  emit(Json().field("typed", static_cast<long long>(text->size())));
  return ExitOk;
}

// Moves to each point in turn; the last point reached, and every point where the pointer landed
// elsewhere than asked.
int cmdMove(const Args& a) {
  if (a.positional().empty()) throw UsageError{"expected x,y"};
  std::vector<long long> missed;
  POINT p{};
  for (const std::wstring& point : a.positional()) {
    auto [x, y] = parsePoint(point);
    mouseMoveTo(x, y);
    GetCursorPos(&p);
    if (p.x != x || p.y != y) missed.insert(missed.end(), {x, y, p.x, p.y});
  }
  emit(Json().field("x", p.x).field("y", p.y).ints("missed", missed));
  return ExitOk;
}

// Clicks at absolute screen coordinates.
int cmdMouseClick(const Args& a) {
  if (a.positional().size() != 1) throw UsageError{"expected x,y"};
  auto [x, y] = parsePoint(a.positional()[0]);
  bool left = !a.has("right");
  clickAt(x, y, left, a.has("double") ? 2 : 1);
  return ExitOk;
}

// Press at one point, move in steps, release at another: a real drag for the receiving window.
int cmdDrag(const Args& a) {
  auto from = a.get("from"), to = a.get("to");
  if (!from || !to) throw UsageError{"--from x,y and --to x,y are required"};
  auto [x0, y0] = parsePoint(*from);
  auto [x1, y1] = parsePoint(*to);
  long long steps = a.num("steps", 10), stepMs = a.num("step-ms", 15);
  if (steps < 1) steps = 1;
  bool left = !a.has("right");
  mouseMoveTo(x0, y0);
  Sleep(static_cast<DWORD>(stepMs));
  waitForInputTaken(x0, y0);
  mouseButton(left, true);
  for (long long i = 1; i <= steps; ++i) {
    Sleep(static_cast<DWORD>(stepMs));
    mouseMoveTo(static_cast<int>(x0 + (x1 - x0) * i / steps), static_cast<int>(y0 + (y1 - y0) * i / steps));
  }
  Sleep(static_cast<DWORD>(stepMs));
  waitForInputTaken(x1, y1);
  mouseButton(left, false);
  POINT p{};
  GetCursorPos(&p);
  emit(Json().ints("from", {x0, y0}).ints("to", {p.x, p.y}));
  return ExitOk;
}

int cmdCursor(const Args&) {
  POINT p{};
  GetCursorPos(&p);
  emit(Json().field("x", p.x).field("y", p.y));
  return ExitOk;
}

}  // namespace

WORD parseKey(const std::wstring& raw) {
  std::wstring name;
  for (wchar_t c : raw) name += static_cast<wchar_t>(std::towupper(c));
  if (name.rfind(L"VK_", 0) == 0) name = name.substr(3);
  if (name.size() == 1 && ((name[0] >= L'A' && name[0] <= L'Z') || (name[0] >= L'0' && name[0] <= L'9')))
    return name[0];
  auto it = keyNames().find(name);
  if (it != keyNames().end()) return it->second;
  long long v = parseNumber(raw);
  if (v <= 0 || v > 255) throw UsageError{"bad key " + utf8(raw)};
  return static_cast<WORD>(v);
}

void keyEvent(WORD vk, bool down) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = (down ? 0 : KEYEVENTF_KEYUP) | (extended(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
  sendOne(in);
}

void waitForInputTaken(int x, int y) {
  HWND target = WindowFromPoint(POINT{x, y});
  DWORD_PTR ignored = 0;
  if (target != nullptr) SendMessageTimeoutW(target, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
}

namespace {
// The smallest normalised coordinate whose pixel is `pixel` (the ceiling of pixel * 65536 / size):
// it lies less than 1/65536 of the screen past the pixel's start, so a system that truncates the
// scaled value (Wine) and one that rounds it both land on that pixel. Rounding to the nearest
// normalised value instead put 40 of 100 drags one pixel short under Wine.
LONG normalised(int pixel, int size) {
  const long long scaled = pixel * 65536LL;
  return static_cast<LONG>(scaled >= 0 ? (scaled + size - 1) / size : -(-scaled / size));
}
}  // namespace

void mouseMoveTo(int x, int y) {
  // Absolute input is in 0..65535 over the primary screen.
  int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = normalised(x, w);
  in.mi.dy = normalised(y, h);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  sendOne(in);
}

void mouseButton(bool left, bool down) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags =
      left ? (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP) : (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP);
  sendOne(in);
}

const std::vector<CommandInfo>& inputCommands() {
  static const std::vector<CommandInfo> commands = {
      {"press", cmdPress,
       "KEY[,KEY...] [--hold-ms 100] [--count 1 --every-ms N]   press in order, hold, release in reverse"},
      {"keydown", cmdKeyDown, "KEY[,KEY...]"},
      {"keyup", cmdKeyUp, "KEY[,KEY...]"},
      {"keystate", cmdKeyState, "KEY[,KEY...]   GetAsyncKeyState, 1 = down"},
      {"type", cmdType, "--text T [--delay-ms 5]   Unicode characters to the focus"},
      {"move", cmdMove, "X,Y [X,Y...]   mouse to screen coordinates; lists where it landed elsewhere"},
      {"mouseclick", cmdMouseClick, "X,Y [--right] [--double]"},
      {"drag", cmdDrag, "--from X,Y --to X,Y [--steps 10] [--step-ms 15] [--right]"},
      {"cursor", cmdCursor, "  the cursor position"},
  };
  return commands;
}

}  // namespace pixdriver
