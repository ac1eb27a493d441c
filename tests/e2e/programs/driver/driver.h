// pixdriver: a console helper that the end-to-end tests run under Wine to press keys, move the
// mouse, find and inspect windows and controls of another process, and answer dialogs.
// Every command prints one JSON object on stdout and exits 0 on success, 1 when a condition
// was not met in time, 2 on a usage error, 3 when the target does not exist.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pixdriver {

enum Exit : int { ExitOk = 0, ExitFailed = 1, ExitUsage = 2, ExitNotFound = 3 };

// Thrown for bad arguments; main() prints the message and exits with ExitUsage.
struct UsageError {
  std::string message;
};

class Args {
 public:
  Args(int argc, wchar_t** argv, int first);
  bool has(const std::string& name) const;
  std::optional<std::wstring> get(const std::string& name) const;
  std::wstring str(const std::string& name, const std::wstring& fallback = L"") const;
  long long num(const std::string& name, long long fallback) const;
  const std::vector<std::wstring>& positional() const { return positional_; }

 private:
  std::map<std::string, std::wstring> options_;
  std::vector<std::wstring> positional_;
};

// Minimal JSON object writer; strings go out as UTF-8.
class Json {
 public:
  Json& field(const std::string& key, const std::wstring& value);
  Json& field(const std::string& key, const std::string& value);
  Json& field(const std::string& key, const char* value) { return field(key, std::string(value)); }
  Json& field(const std::string& key, long long value);
  Json& field(const std::string& key, int value) { return field(key, static_cast<long long>(value)); }
  Json& field(const std::string& key, unsigned value) { return field(key, static_cast<long long>(value)); }
  Json& field(const std::string& key, long value) { return field(key, static_cast<long long>(value)); }
  Json& field(const std::string& key, unsigned long value) { return field(key, static_cast<long long>(value)); }
  Json& flag(const std::string& key, bool value);
  Json& raw(const std::string& key, const std::string& json);
  Json& ints(const std::string& key, const std::vector<long long>& values);
  Json& strings(const std::string& key, const std::vector<std::wstring>& values);
  Json& objects(const std::string& key, const std::vector<Json>& values);
  std::string str() const { return "{" + body_ + "}"; }

 private:
  void key(const std::string& k);
  std::string body_;
};

std::string utf8(const std::wstring& s);
std::string quote(const std::wstring& s);
std::string hex(std::uintptr_t v);
std::wstring widen(const std::string& s);
std::wstring lower(std::wstring s);
void emit(const Json& j);                      // prints one line on stdout
long long parseNumber(const std::wstring& s);  // decimal or 0x hex; throws UsageError
std::vector<std::wstring> split(const std::wstring& s, wchar_t sep);
std::pair<int, int> parsePoint(const std::wstring& s);  // "x,y"

// How long a command waits for what it looks for when no --timeout-ms is given.
constexpr long long DefaultTimeoutMs = 5000;

// Polls `test` every few milliseconds until it holds or `timeoutMs` passes.
bool waitFor(long long timeoutMs, const std::function<bool()>& test);

// Windows of other processes.
struct WindowQuery {
  std::optional<std::wstring> cls, title, titleContains;
  std::optional<HWND> hwnd;
  std::optional<DWORD> pid;
  bool wantsVisible = false;  // only windows that are visible
};
WindowQuery windowQuery(const Args& a);
std::vector<HWND> findTopLevel(const WindowQuery& q);
std::wstring className(HWND h);
std::wstring windowText(HWND h);     // WM_GETTEXT, so it works for controls of other processes
std::wstring componentName(HWND h);  // the "PixmerleName" atom, or empty
std::vector<HWND> namedDescendants(HWND top);
HWND findDescendant(HWND top, const std::wstring& name);
Json windowInfo(HWND h);
// With `complete`, tells whether the control's thread answered every question.
Json controlInfo(HWND h, bool* complete = nullptr);
LRESULT sendTimeout(HWND h, UINT msg, WPARAM wp, LPARAM lp, bool* ok = nullptr);
// Delivers a message that may start a modal loop; returns once it is handled or in that loop.
bool deliver(HWND h, UINT msg, WPARAM wp, LPARAM lp);

// Input through SendInput.
WORD parseKey(const std::wstring& name);
void keyEvent(WORD vk, bool down);
void mouseMoveTo(int x, int y);
void mouseButton(bool left, bool down);
// Returns once the window under the point has read its pending input. Under Wine the X server's
// own pointer events (an enter event where the pointer was when the window appeared, a motion
// after each warp) reach the program on its next read, behind any input queued before: without
// this a late enter event from the middle of the screen could end a drag there.
void waitForInputTaken(int x, int y);
// Moves there and clicks `times` times; prints the point as the command's result.
void clickAt(int x, int y, bool left, int times);

using Command = int (*)(const Args&);
struct CommandInfo {
  const char* name;
  Command run;
  const char* usage;
};
const std::vector<CommandInfo>& inputCommands();
const std::vector<CommandInfo>& windowCommands();
const std::vector<CommandInfo>& miscCommands();
const std::vector<CommandInfo>& captureCommands();
const std::vector<CommandInfo>& textEntryCommands();
const std::vector<CommandInfo>& sessionCommands();
const std::vector<CommandInfo>& layoutCommands();
const std::vector<CommandInfo>& clipboardCommands();
const std::vector<CommandInfo>& displayCommands();
const std::vector<CommandInfo>& paintCommands();
const std::vector<CommandInfo>& desktopCommands();

// Reads that wait until what they read is present and stable.
std::optional<std::wstring> readText(HWND h);  // nullopt when the target did not answer
// Repeats `read` until it returns the same complete value twice in a row, within timeoutMs.
std::optional<Json> settled(long long timeoutMs, const std::function<std::optional<Json>()>& read);
// Every top-level window shown, and every dialog with its controls' texts: what a failing
// command leaves behind.
Json scene();

}  // namespace pixdriver
