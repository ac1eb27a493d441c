/*
 * Finds windows that belong to other programs, reads their state as JSON and acts on them with
 * messages or mouse input. A command usually narrows the top-level windows with a WindowQuery, may
 * step down to a control by its component name, and then reads or acts on that handle. Sends that
 * wait for an answer have a time limit, and their success flag travels up so that an unanswered
 * question is not mistaken for a real value. Several commands end with a settled read, which
 * prints facts only after two equal reads in a row.
 */
#include "driver.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>

#include "core/window_contract.h"

namespace pixdriver {

namespace {

// Limit for a single round trip; a read that sends several messages can take several times as
// long.
constexpr UINT SendTimeoutMs = 5000;

}  // namespace

// Returns the target's own result, while ok tells whether it answered at all. On a timeout the
// result is 0, so a caller for whom 0 has a meaning must pass ok. SMTO_ABORTIFHUNG gives up early
// on a window the system already regards as not responding.
LRESULT sendTimeout(HWND h, UINT msg, WPARAM wp, LPARAM lp, bool* ok) {
  DWORD_PTR result = 0;
  LRESULT r = SendMessageTimeoutW(h, msg, wp, lp, SMTO_ABORTIFHUNG, SendTimeoutMs, &result);
  if (ok) *ok = r != 0;
  return static_cast<LRESULT>(result);
}

// True means that the round trip came back, not that the message had an effect. The parameters
// must not point to memory, because the first send returns before the target has read them.
bool deliver(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // Sent without waiting, then a round trip: sent messages are handled in order, so once the
  // WM_NULL comes back the first one is done, or it has entered a modal loop (a dialog, a
  // menu) that keeps handling messages. Either way the caller may go on.
  if (!SendNotifyMessageW(h, msg, wp, lp)) return false;
  bool ok = false;
  sendTimeout(h, WM_NULL, 0, 0, &ok);
  return ok;
}

// If the handle is no longer valid the zeroed buffer is returned, which gives an empty name.
std::wstring className(HWND h) {
  wchar_t buf[256] = {};
  GetClassNameW(h, buf, 256);
  return buf;
}

// An unanswered read and an empty text look the same here; readText keeps them apart.
std::wstring windowText(HWND h) { return readText(h).value_or(L""); }

// The window property holds a global atom, which any process can turn back into text, so the name
// is read without asking the window's thread. A window without the property has an empty name.
std::wstring componentName(HWND h) {
  auto atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(GetPropW(h, pixmerle::ComponentNameProperty)));
  if (!atom) return {};
  wchar_t buf[256] = {};
  UINT n = GlobalGetAtomNameW(atom, buf, 256);
  return std::wstring(buf, n);
}

// Absent options leave their part of the query unset. Since parseNumber accepts the 0x form, an
// hwnd printed by one command can be passed to the next.
WindowQuery windowQuery(const Args& a) {
  WindowQuery q;
  q.cls = a.get("class");
  q.title = a.get("title");
  q.titleContains = a.get("title-contains");
  if (auto h = a.get("hwnd")) q.hwnd = reinterpret_cast<HWND>(static_cast<std::intptr_t>(parseNumber(*h)));
  if (auto p = a.get("pid")) q.pid = static_cast<DWORD>(parseNumber(*p));
  q.wantsVisible = a.has("visible");
  return q;
}

// Each condition that is set must hold and an unset one passes, so an empty query matches every
// window.
static bool matches(HWND h, const WindowQuery& q) {
  if (q.hwnd && h != *q.hwnd) return false;
  if (q.cls && className(h) != *q.cls) return false;
  if (q.title || q.titleContains) {
    // Holds 511 characters and a terminator; a longer caption is compared in its cut form.
    wchar_t buf[512] = {};
    GetWindowTextW(h, buf, 512);  // top-level captions are held by the system
    if (q.title && *q.title != buf) return false;
    if (q.titleContains && std::wstring(buf).find(*q.titleContains) == std::wstring::npos) return false;
  }
  if (q.pid) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid != *q.pid) return false;
  }
  if (q.wantsVisible && !IsWindowVisible(h)) return false;
  return true;
}

std::vector<HWND> findTopLevel(const WindowQuery& q) {
  struct Ctx {
    const WindowQuery* q;
    std::vector<HWND> found;
  } ctx{&q, {}};
  // The enumeration finishes before EnumWindows returns, so handing the callback a pointer to the
  // local ctx is valid. Returning TRUE keeps it going after a match.
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto* c = reinterpret_cast<Ctx*>(lp);
        if (matches(h, *c->q)) c->found.push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&ctx));
  return ctx.found;
}

// EnumChildWindows also walks children of children, so a control nested in panels is found too.
// Windows without a component name are left out.
std::vector<HWND> namedDescendants(HWND top) {
  std::vector<HWND> found;
  EnumChildWindows(
      top,
      [](HWND h, LPARAM lp) -> BOOL {
        if (!componentName(h).empty()) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// If several controls share the name, the first one enumerated wins.
HWND findDescendant(HWND top, const std::wstring& name) {
  for (HWND h : namedDescendants(top))
    if (componentName(h) == name) return h;
  return nullptr;
}

// Screen coordinates as left, top, right, bottom, not a width and height.
static std::vector<long long> rectOf(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return {r.left, r.top, r.right, r.bottom};
}

// Uses only calls that the system answers itself, so a top-level window of a busy process can
// still be described.
Json windowInfo(HWND h) {
  Json j;
  DWORD pid = 0;
  DWORD tid = GetWindowThreadProcessId(h, &pid);
  RECT client{};
  GetClientRect(h, &client);
  LONG style = GetWindowLongW(h, GWL_STYLE), ex = GetWindowLongW(h, GWL_EXSTYLE);
  wchar_t title[512] = {};
  GetWindowTextW(h, title, 512);
  // "visible" needs the parents to be visible as well, while "shown" looks only at the window's
  // own style bit: a control on a hidden page is shown but not visible. The DWORD casts stop sign
  // extension, as a style of 0x80000000 is negative as a LONG and would otherwise print as
  // 0xffffffff80000000.
  j.field("hwnd", hex(reinterpret_cast<std::uintptr_t>(h)))
      .field("class", className(h))
      .field("title", std::wstring(title))
      .flag("visible", IsWindowVisible(h))
      .flag("shown", (style & WS_VISIBLE) != 0)
      .flag("enabled", IsWindowEnabled(h))
      .flag("iconic", IsIconic(h))
      .flag("topmost", (ex & WS_EX_TOPMOST) != 0)
      .flag("foreground", GetForegroundWindow() == h)
      .ints("rect", rectOf(h))
      .ints("client", {client.right - client.left, client.bottom - client.top})
      .field("style", hex(static_cast<DWORD>(style)))
      .field("exstyle", hex(static_cast<DWORD>(ex)))
      .field("owner", hex(reinterpret_cast<std::uintptr_t>(GetWindow(h, GW_OWNER))))
      .field("pid", pid)
      .field("tid", tid);
  return j;
}

// Works for combo and list boxes, as the caller supplies the three messages. The flag behind
// complete is only ever cleared, so the caller must set it to true first. The first unanswered
// message ends the loop, and the item being read then stays in the list as an empty string.
static std::vector<std::wstring> listItems(HWND h, UINT countMsg, UINT lenMsg, UINT textMsg, bool* complete = nullptr) {
  std::vector<std::wstring> items;
  bool ok = false;
  LRESULT n = sendTimeout(h, countMsg, 0, 0, &ok);
  if (!ok && complete) *complete = false;
  for (LRESULT i = 0; ok && i < n; ++i) {
    LRESULT len = sendTimeout(h, lenMsg, static_cast<WPARAM>(i), 0, &ok);
    // One extra element for the terminator the control writes. An error answer is negative and
    // counts as length 0, so the buffer is never sized from it.
    std::wstring s(static_cast<size_t>(len < 0 ? 0 : len) + 1, L'\0');
    LRESULT got = ok ? sendTimeout(h, textMsg, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()), &ok) : 0;
    if (!ok && complete) *complete = false;
    // Cuts the string to the characters really copied, which also drops the terminator.
    s.resize(static_cast<size_t>(got < 0 ? 0 : got));
    items.push_back(s);
  }
  return items;
}

// Without complete the result is best effort: an unanswered text appears as empty and an
// unanswered number as 0.
Json controlInfo(HWND h, bool* complete) {
  // Every value asked of the control's thread; one it did not answer makes the read incomplete.
  bool all = true;
  const auto ask = [&](UINT msg) {
    bool ok = false;
    LRESULT r = sendTimeout(h, msg, 0, 0, &ok);
    // Once false it stays false, so one missed answer marks the whole read.
    all = all && ok;
    return static_cast<long long>(r);
  };
  const std::optional<std::wstring> text = readText(h);
  all = all && text.has_value();
  Json j;
  // Window class names ignore case and come back as registered, such as Button or ComboBox, so the
  // comparisons below use the lowered form.
  std::wstring cls = lower(className(h));
  LONG style = GetWindowLongW(h, GWL_STYLE);
  RECT r{};
  GetWindowRect(h, &r);
  HWND parent = GetParent(h);
  // "pos" is relative to the parent's client area: a control at screen 130,90 in a parent whose
  // client area starts at 100,50 gets 30,40, followed by its width and height. Without a parent it
  // stays in screen coordinates.
  POINT p{r.left, r.top};
  if (parent) ScreenToClient(parent, &p);
  j.field("hwnd", hex(reinterpret_cast<std::uintptr_t>(h)))
      .field("name", componentName(h))
      .field("class", className(h))
      .field("id", GetDlgCtrlID(h))
      .field("text", text.value_or(L""))
      .flag("visible", IsWindowVisible(h))
      .flag("shown", (style & WS_VISIBLE) != 0)
      .flag("enabled", IsWindowEnabled(h))
      .ints("rect", {r.left, r.top, r.right, r.bottom})
      .ints("pos", {p.x, p.y, r.right - r.left, r.bottom - r.top})
      .field("style", hex(static_cast<DWORD>(style)))
      .field("parent", componentName(parent));
  if (cls == L"button") {
    // The button kinds are numbered values and not separate bits, so the type is masked out and
    // compared whole. Push buttons and group boxes have no check state and get no "checked" field.
    LONG kind = style & BS_TYPEMASK;
    bool checkable = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON || kind == BS_3STATE ||
                     kind == BS_AUTO3STATE || kind == BS_AUTORADIOBUTTON;
    if (checkable) j.field("checked", ask(BM_GETCHECK));
  } else if (cls == L"combobox") {
    // An index of -1 means that nothing is selected. listItems clears the same flag as ask, so a
    // list read halfway also makes the result incomplete.
    j.field("index", ask(CB_GETCURSEL))
        .field("dropped", ask(CB_GETDROPPEDSTATE))
        .strings("items", listItems(h, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, &all));
  } else if (cls == L"listbox") {
    j.field("index", ask(LB_GETCURSEL)).strings("items", listItems(h, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, &all));
  } else if (cls == lower(TRACKBAR_CLASSW)) {
    j.field("position", ask(TBM_GETPOS)).field("min", ask(TBM_GETRANGEMIN)).field("max", ask(TBM_GETRANGEMAX));
  } else if (cls == lower(WC_TABCONTROLW)) {
    j.field("index", ask(TCM_GETCURSEL)).field("count", ask(TCM_GETITEMCOUNT));
  }
  if (complete) *complete = all;
  return j;
}

namespace {

// Only prints the error; the caller still chooses the exit code.
void fail(const std::string& error, const std::string& detail = "") {
  Json j;
  j.field("error", error);
  if (!detail.empty()) j.field("detail", detail);
  emit(j);
}

// The first top-level window of the query, waiting up to --timeout-ms for it to exist.
HWND resolveTop(const Args& a) {
  WindowQuery q = windowQuery(a);
  // --visible alone does not count as a choice, since it would let the first visible window on the
  // desktop be taken. The check comes before the wait, so the mistake is reported at once.
  if (!q.cls && !q.title && !q.titleContains && !q.hwnd && !q.pid)
    throw UsageError{"choose a window with --class, --title, --title-contains, --hwnd or --pid"};
  HWND found = nullptr;
  waitFor(a.num("timeout-ms", DefaultTimeoutMs), [&] {
    auto all = findTopLevel(q);
    // Assigned on each pass, so after a timeout it is null.
    found = all.empty() ? nullptr : all.front();
    return found != nullptr;
  });
  if (!found) fail("window not found");
  return found;
}

// The control --name inside the window, or the window itself without --name.
HWND resolveTarget(const Args& a) {
  // resolveTop has already printed its error, so a null is passed on without a second message.
  HWND top = resolveTop(a);
  if (!top) return nullptr;
  auto name = a.get("name");
  if (!name) return top;
  HWND found = nullptr;
  // The clock starts again here, so the window and the control may each take the full
  // --timeout-ms. Only the window already chosen is searched, even if others match the query.
  waitFor(a.num("timeout-ms", DefaultTimeoutMs), [&] { return (found = findDescendant(top, *name)) != nullptr; });
  if (!found) fail("control not found", utf8(*name));
  return found;
}

// Prints a window's or control's facts once its thread answered every question and a second
// read agrees; a read that never settles is printed as the failure it is.
int emitSettled(HWND h, bool control) {
  // An incomplete control read returns nothing, which also makes settled forget the read before
  // it; the two equal reads must be complete and consecutive.
  const auto read = [&]() -> std::optional<Json> {
    if (!control) return windowInfo(h);
    bool complete = false;
    Json j = controlInfo(h, &complete);
    if (!complete) return std::nullopt;
    return j;
  };
  // The limit is the fixed default; --timeout-ms governs only the search for the window.
  if (auto j = settled(DefaultTimeoutMs, read)) {
    emit(*j);
    return ExitOk;
  }
  // "last" is one more read that is accepted even when incomplete, so empty texts and zeros in it
  // may be questions left unanswered.
  emit(Json()
           .field("error", "no settled read (the window's thread did not answer, or its state kept changing)")
           .raw("last", (control ? controlInfo(h) : windowInfo(h)).str()));
  return ExitFailed;
}

bool windowState(HWND h, const std::wstring& state) {
  if (state == L"exists") return IsWindow(h);
  if (state == L"gone") return !IsWindow(h);
  if (state == L"visible") return IsWindowVisible(h);
  // A destroyed window is not visible either, so IsWindow keeps it from passing as hidden;
  // "disabled" needs the same guard.
  if (state == L"hidden") return IsWindow(h) && !IsWindowVisible(h);
  if (state == L"shown") return (GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) != 0;
  if (state == L"enabled") return IsWindowEnabled(h);
  if (state == L"disabled") return IsWindow(h) && !IsWindowEnabled(h);
  if (state == L"foreground") return GetForegroundWindow() == h;
  // A check state counts only when the control answered: a busy target is not "unchecked".
  bool ok = false;
  if (state == L"checked") return sendTimeout(h, BM_GETCHECK, 0, 0, &ok) == BST_CHECKED && ok;
  // BST_UNCHECKED is 0, which is also the result of a send that got no answer, so ok decides. It
  // must stay to the right of the send that sets it.
  if (state == L"unchecked") return sendTimeout(h, BM_GETCHECK, 0, 0, &ok) == BST_UNCHECKED && ok;
  throw UsageError{"unknown state " + utf8(state)};
}

// Does not wait, and an empty list is still a success.
int cmdList(const Args& a) {
  std::vector<Json> out;
  for (HWND h : findTopLevel(windowQuery(a))) out.push_back(windowInfo(h));
  Json j;
  j.objects("windows", out);
  emit(j);
  return ExitOk;
}

// Waits until a window (or the control --name in it) is in --state; "gone" waits for no match.
int cmdWait(const Args& a, bool control) {
  std::wstring state = a.str("state", L"exists");
  long long timeout = a.num("timeout-ms", 10000);
  WindowQuery q = windowQuery(a);
  auto name = a.get("name");
  if (control && !name) throw UsageError{"--name is required"};
  HWND hit = nullptr;
  // Searched anew on each pass, so windows created during the wait are seen. Any match can satisfy
  // the state, not just the first one.
  auto candidates = [&] {
    std::vector<HWND> hs;
    for (HWND top : findTopLevel(q)) {
      if (!control) {
        hs.push_back(top);
      } else if (HWND c = findDescendant(top, *name)) {
        hs.push_back(c);
      }
    }
    return hs;
  };
  windowState(nullptr, state);  // validates the state name before waiting
  bool ok = waitFor(timeout, [&] {
    auto hs = candidates();
    // A destroyed window is no longer among the candidates, so "gone" is judged by the empty list.
    // A control is also gone when its window is, and with --visible in the query hiding the window
    // is enough.
    if (state == L"gone") return hs.empty();
    for (HWND h : hs)
      if (windowState(h, state)) return hit = h, true;
    return false;
  });
  if (!ok) {
    // A last look separates "nothing matched" from "matched, but not in that state", which have
    // different exit codes. A timeout for "gone" is ExitFailed in either case.
    auto hs = candidates();
    Json j;
    j.field("error", "timeout").field("state", state);
    if (!hs.empty()) j.raw("last", (control ? controlInfo(hs.front()) : windowInfo(hs.front())).str());
    emit(j);
    return hs.empty() && state != L"gone" ? ExitNotFound : ExitFailed;
  }
  // Null here only for "gone", where there is nothing to describe. The settled read follows the
  // wait, so it may show a later state than the one that ended it.
  if (hit) return emitSettled(hit, control);
  emit(Json().field("state", state));
  return ExitOk;
}

int cmdWindow(const Args& a) {
  if (a.has("state")) return cmdWait(a, false);
  HWND h = resolveTop(a);
  if (!h) return ExitNotFound;
  return emitSettled(h, false);
}

int cmdControl(const Args& a) {
  // Checked first because resolveTarget without a name returns the window itself.
  if (!a.has("name")) throw UsageError{"--name is required"};
  if (a.has("state")) return cmdWait(a, true);
  HWND h = resolveTarget(a);
  if (!h) return ExitNotFound;
  return emitSettled(h, true);
}

int cmdChildren(const Args& a) {
  HWND top = resolveTop(a);
  if (!top) return ExitNotFound;
  std::wstring prefix = a.str("prefix");
  // The list once every control answered and a second look finds the same controls.
  const auto read = [&]() -> std::optional<Json> {
    std::vector<Json> out;
    for (HWND h : namedDescendants(top)) {
      // rfind from position 0 tests only the start of the name, and an empty prefix lets each name
      // through.
      if (componentName(h).rfind(prefix, 0) != 0) continue;
      // With --full each control's thread has to answer, and one silent control voids the whole
      // read. The short form asks the threads nothing.
      if (a.has("full")) {
        bool complete = false;
        out.push_back(controlInfo(h, &complete));
        if (!complete) return std::nullopt;
      } else {
        out.push_back(Json()
                          .field("name", componentName(h))
                          .field("class", className(h))
                          .flag("visible", IsWindowVisible(h))
                          .flag("shown", (GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) != 0)
                          .flag("enabled", IsWindowEnabled(h)));
      }
    }
    return Json().objects("controls", out);
  };
  if (auto j = settled(DefaultTimeoutMs, read)) {
    emit(*j);
    return ExitOk;
  }
  fail("no settled read of the controls");
  return ExitFailed;
}

// Clicks a control: BM_CLICK for buttons (works while covered or off-screen), real mouse
// input with --mouse or for other classes (--at dx,dy from the window's top-left corner).
int cmdClick(const Args& a) {
  HWND h = resolveTarget(a);
  if (!h) return ExitNotFound;
  bool button = lower(className(h)) == L"button";
  // BM_CLICK cannot carry a position, another button or a double click, so any of these options
  // leads to real mouse input.
  if (button && !a.has("mouse") && !a.has("at") && !a.has("right") && !a.has("double")) {
    // A click may open a modal dialog, and a waiting send would not return until that closes;
    // deliver returns once the dialog's loop handles messages.
    bool ok = deliver(h, BM_CLICK, 0, 0);
    emit(controlInfo(h));
    return ok ? ExitOk : ExitFailed;
  }
  RECT r{};
  GetWindowRect(h, &r);
  int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  if (auto at = a.get("at")) {
    auto [dx, dy] = parsePoint(*at);
    // Offsets count from the outer corner of the window, frame included: --at 5,5 on a window at
    // 200,100 clicks 205,105.
    x = r.left + dx;
    y = r.top + dy;
  }
  bool left = !a.has("right");
  // Nothing is read back after mouse input, so success means only that the input was sent.
  clickAt(x, y, left, a.has("double") ? 2 : 1);
  return ExitOk;
}

// Selects an item of a combo box or list box and tells the parent, as a user's choice would.
int cmdSelect(const Args& a) {
  HWND h = resolveTarget(a);
  if (!h) return ExitNotFound;
  std::wstring cls = lower(className(h));
  bool combo = cls == L"combobox";
  if (!combo && cls != L"listbox") throw UsageError{"not a combo box or list box"};
  // -2 stands for "not given", because -1 is a usable index that clears the selection.
  long long index = a.num("index", -2);
  if (auto text = a.get("text")) {
    auto items = listItems(h, combo ? CB_GETCOUNT : LB_GETCOUNT, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN,
                           combo ? CB_GETLBTEXT : LB_GETTEXT);
    index = -2;
    // There is no break, so the last of several equal items wins: with a, b, a the text a selects
    // index 2. --text also replaces any --index.
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] == *text) index = static_cast<long long>(i);
    if (index == -2) return fail("item not found", utf8(*text)), ExitNotFound;
  }
  if (index < -1) throw UsageError{"--index or --text is required"};
  sendTimeout(h, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // Setting the selection by message does not notify the parent, so WM_COMMAND is built by hand:
  // control id in the low word, notification code in the high word, control handle in lParam.
  WPARAM notify = MAKEWPARAM(GetDlgCtrlID(h), combo ? CBN_SELCHANGE : LBN_SELCHANGE);
  sendTimeout(GetParent(h), WM_COMMAND, notify, reinterpret_cast<LPARAM>(h));
  return emitSettled(h, true);
}

int cmdSetText(const Args& a) {
  HWND h = resolveTarget(a);
  if (!h) return ExitNotFound;
  auto text = a.get("text");
  if (!text) throw UsageError{"--text is required"};
  // The system carries the WM_SETTEXT string across to the other process, so a local pointer will
  // do. The answer is not checked; the settled read below shows the text that resulted.
  sendTimeout(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text->c_str()));
  return emitSettled(h, true);
}

// Serves --wparam and --lparam as well as --msg, which is why SC_CLOSE is listed: WM_SYSCOMMAND
// with SC_CLOSE can be given entirely by name. Names must match exactly, including case.
UINT messageNumber(const std::wstring& s) {
  static const std::map<std::wstring, UINT> names = {{L"WM_NULL", WM_NULL},
                                                     {L"WM_CLOSE", WM_CLOSE},
                                                     {L"WM_COMMAND", WM_COMMAND},
                                                     {L"WM_USER", WM_USER},
                                                     {L"WM_QUERYENDSESSION", WM_QUERYENDSESSION},
                                                     {L"WM_ENDSESSION", WM_ENDSESSION},
                                                     {L"WM_KEYDOWN", WM_KEYDOWN},
                                                     {L"WM_KEYUP", WM_KEYUP},
                                                     {L"WM_MOUSEMOVE", WM_MOUSEMOVE},
                                                     {L"WM_LBUTTONDOWN", WM_LBUTTONDOWN},
                                                     {L"WM_LBUTTONUP", WM_LBUTTONUP},
                                                     {L"WM_LBUTTONDBLCLK", WM_LBUTTONDBLCLK},
                                                     {L"WM_RBUTTONDOWN", WM_RBUTTONDOWN},
                                                     {L"WM_RBUTTONUP", WM_RBUTTONUP},
                                                     {L"WM_SYSCOMMAND", WM_SYSCOMMAND},
                                                     {L"SC_CLOSE", SC_CLOSE},
                                                     // The program's own, from the header it shares with this driver.
                                                     {L"TrayCallbackMessage", pixmerle::TrayCallbackMessage}};
  // Registered messages get their number at run time, so they cannot stand in the table as
  // constants and are looked up by their string further down.
  auto it = names.find(s);
  if (it != names.end()) return it->second;
  // The shell's registered notice that it rebuilt the taskbar.
  if (s == L"TaskbarCreated") return RegisterWindowMessageW(L"TaskbarCreated");
  // The program's registered request to quit (what its installer posts).
  if (s == L"QuitRequest") return RegisterWindowMessageW(pixmerle::QuitRequestMessage);
  // Anything else must be a number, and it is cut to 32 bits: -1 becomes 0xffffffff.
  return static_cast<UINT>(parseNumber(s));
}

// Sends (waiting for the result) or posts a message; numbers or WM_ names for every part.
int cmdMessage(const Args& a, bool send) {
  HWND h = resolveTarget(a);
  if (!h) return ExitNotFound;
  auto msg = a.get("msg");
  if (!msg) throw UsageError{"--msg is required"};
  UINT m = messageNumber(*msg);
  auto wp = static_cast<WPARAM>(a.has("wparam") ? messageNumber(a.str("wparam")) : 0);
  auto lp = static_cast<LPARAM>(a.has("lparam") ? messageNumber(a.str("lparam")) : 0);
  Json j;
  j.field("hwnd", hex(reinterpret_cast<std::uintptr_t>(h))).field("msg", m);
  if (send) {
    bool ok = false;
    // The result means something only when "delivered" is true; a timeout also leaves it at 0.
    LRESULT r = sendTimeout(h, m, wp, lp, &ok);
    j.flag("delivered", ok).field("result", static_cast<long long>(r));
    emit(j);
    return ok ? ExitOk : ExitFailed;
  }
  // For a post, "delivered" says that the message was queued, not that the window has handled it.
  bool ok = PostMessageW(h, m, wp, lp);
  j.flag("delivered", ok);
  emit(j);
  return ok ? ExitOk : ExitFailed;
}

// Removes the window's notification-area icon (uID 0) as if the shell had lost it.
int cmdTrayDelete(const Args& a) {
  HWND h = resolveTarget(a);
  if (!h) return ExitNotFound;
  NOTIFYICONDATAW data{};
  // The short first layout is enough, as deleting an icon needs only the window handle and the uID
  // that identify it.
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = h;
  data.uID = 0;
  const bool ok = Shell_NotifyIconW(NIM_DELETE, &data) != FALSE;
  Json j;
  j.field("hwnd", hex(reinterpret_cast<std::uintptr_t>(h))).flag("deleted", ok);
  emit(j);
  return ok ? ExitOk : ExitFailed;
}

int cmdActivate(const Args& a) {
  HWND h = resolveTop(a);
  if (!h) return ExitNotFound;
  SetForegroundWindow(h);
  // The system may refuse the request or carry it out a little later, so the outcome is judged by
  // polling and not by the call's return value.
  bool ok = waitFor(a.num("timeout-ms", DefaultTimeoutMs), [&] { return GetForegroundWindow() == h; });
  emit(windowInfo(h));
  return ok ? ExitOk : ExitFailed;
}

int cmdForeground(const Args&) {
  // Can be null for a moment while activation passes from one window to another.
  HWND h = GetForegroundWindow();
  if (!h) return fail("no foreground window"), ExitNotFound;
  emit(windowInfo(h));
  return ExitOk;
}

// A window's text read with WM_GETTEXT: a tooltip answers with the text it shows.
int cmdText(const Args& a) {
  HWND h = resolveTarget(a);
  if (!h) return ExitNotFound;
  // A single read, not a settled one. An empty text is printed as a normal result, and only a
  // missing answer fails.
  const std::optional<std::wstring> text = readText(h);
  if (!text) return fail("the window did not answer"), ExitFailed;
  emit(Json().field("hwnd", hex(reinterpret_cast<std::uintptr_t>(h))).field("text", *text));
  return ExitOk;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. post and send share cmdMessage through small lambdas, because a handler takes only
// the Args.
const std::vector<CommandInfo>& windowCommands() {
  static const std::vector<CommandInfo> commands = {
      {"list", cmdList, "[--class C] [--title T] [--pid P] [--visible]   top-level windows"},
      {"window", cmdWindow, "WINDOW [--state exists|visible|hidden|gone|foreground|enabled] [--timeout-ms N]"},
      {"control", cmdControl,
       "WINDOW --name N [--state visible|hidden|shown|enabled|disabled|checked|unchecked|gone] [--timeout-ms N]"},
      {"children", cmdChildren, "WINDOW [--prefix P] [--full]   named controls inside"},
      {"click", cmdClick, "WINDOW [--name N] [--mouse] [--at dx,dy] [--right] [--double]"},
      {"select", cmdSelect, "WINDOW --name N (--index I | --text T)   combo/list box choice"},
      {"settext", cmdSetText, "WINDOW --name N --text T"},
      {"post", [](const Args& a) { return cmdMessage(a, false); },
       "WINDOW [--name N] --msg M [--wparam W] [--lparam L]"},
      {"send", [](const Args& a) { return cmdMessage(a, true); },
       "WINDOW [--name N] --msg M [--wparam W] [--lparam L]"},
      {"text", cmdText, "WINDOW [--name N]   its text by WM_GETTEXT"},
      {"traydelete", cmdTrayDelete, "WINDOW   remove its tray icon (uID 0) behind its back"},
      {"activate", cmdActivate, "WINDOW   bring to the foreground"},
      {"foreground", cmdForeground, "  the foreground window"},
  };
  return commands;
}

}  // namespace pixdriver
