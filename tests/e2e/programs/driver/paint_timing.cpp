// Repaint figures of a window of another process, and the mouse button on its own: what a drag
// costs from the pointer's move to the new frame on the screen, and what a whole repaint costs.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "driver.h"

namespace pixdriver {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

// Median, 90th percentile and largest of the times, as JSON fields.
Json figures(std::vector<double> ms) {
  Json j;
  std::string list = "[";
  for (std::size_t i = 0; i < ms.size(); ++i) {
    if (i > 0) list += ',';
    list += number(ms[i]);
  }
  j.raw("ms", list + "]");
  if (ms.empty()) return j;
  std::sort(ms.begin(), ms.end());
  j.raw("median", number(ms[ms.size() / 2]));
  j.raw("p90", number(ms[std::min(ms.size() - 1, ms.size() * 9 / 10)]));
  j.raw("max", number(ms.back()));
  return j;
}

// Presses the left button at --from and moves by --step for --steps moves. Before each move it
// reads the pixels of the screen around where the frame's right side will be drawn (the last
// columns inside and the first outside the new frame, a third of the way down) and times until
// one changes: the program has taken the move, repainted and its pixels are on the screen. The
// first move only starts the frame and is not counted.
int cmdDragTiming(const Args& a) {
  auto from = a.get("from"), step = a.get("step");
  if (!from || !step) throw UsageError{"--from X,Y and --step DX,DY are required"};
  auto [x0, y0] = parsePoint(*from);
  auto [dx, dy] = parsePoint(*step);
  const long long steps = a.num("steps", 20);
  const long long timeout = a.num("timeout-ms", 5000);
  if (steps < 2 || dx < 4) throw UsageError{"at least 2 steps of 4 pixels or more to the right"};
  HDC screen = GetDC(nullptr);
  mouseMoveTo(x0, y0);
  waitForInputTaken(x0, y0);
  mouseButton(true, true);
  std::vector<double> times;
  long long missed = 0;
  for (long long i = 1; i <= steps; ++i) {
    const int x = static_cast<int>(x0 + dx * i), y = static_cast<int>(y0 + dy * i);
    const int probeY = y0 + (y - y0) / 3;
    // x - 2 .. x + 1: the pointer's pixel as the program reads it back from absolute input
    // can be one off on wide screens.
    COLORREF was[4];
    for (int k = 0; k < 4; ++k) was[k] = GetPixel(screen, x - 2 + k, probeY);
    const auto changed = [&] {
      for (int k = 0; k < 4; ++k)
        if (GetPixel(screen, x - 2 + k, probeY) != was[k]) return true;
      return false;
    };
    mouseMoveTo(x, y);
    const auto moved = Clock::now();
    // A tight poll: waitFor's 15 ms steps would swamp the figure. Each look is a round trip to
    // the display; between looks the processor goes to whoever wants it (the program).
    bool seen = false;
    double ms = 0;
    while (!seen && (ms = msSince(moved)) < static_cast<double>(timeout)) {
      seen = changed();
      if (!seen) SwitchToThread();
    }
    ms = msSince(moved);
    // The first move only starts the frame (and the press may be taken where it went).
    if (i == 1) continue;
    if (seen)
      times.push_back(ms);
    else
      ++missed;
  }
  mouseButton(true, false);
  ReleaseDC(nullptr, screen);
  Json j = figures(times);
  j.field("missed", missed);
  emit(j);
  return missed == 0 ? ExitOk : ExitFailed;
}

// Invalidates the whole window and has it repaint before RedrawWindow returns, --count times.
int cmdPaintTiming(const Args& a) {
  auto windows = findTopLevel(windowQuery(a));
  if (windows.empty()) {
    emit(Json().flag("found", false));
    return ExitNotFound;
  }
  const HWND window = windows.front();
  const long long count = a.num("count", 10);
  std::vector<double> times;
  for (long long i = 0; i < count; ++i) {
    const auto start = Clock::now();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    times.push_back(msSince(start));
  }
  emit(figures(times));
  return ExitOk;
}

// The left button alone, so a test can look at the screen in the middle of a drag.
int cmdButton(const Args& a) {
  if (a.positional().size() != 1) throw UsageError{"expected down or up"};
  const std::wstring what = lower(a.positional()[0]);
  if (what != L"down" && what != L"up") throw UsageError{"expected down or up"};
  POINT p{};
  GetCursorPos(&p);
  waitForInputTaken(p.x, p.y);
  mouseButton(!a.has("right"), what == L"down");
  emit(Json().field("x", p.x).field("y", p.y));
  return ExitOk;
}

}  // namespace

const std::vector<CommandInfo>& paintCommands() {
  static const std::vector<CommandInfo> commands{
      {"dragtiming", cmdDragTiming,
       "--from X,Y --step DX,DY [--steps 20] [--timeout-ms 5000]   ms from each move of a left drag\n"
       "             to the new frame's right side on the screen"},
      {"painttiming", cmdPaintTiming,
       "WINDOW [--count 10]   ms of RedrawWindow(INVALIDATE | UPDATENOW) of the whole window"},
      {"button", cmdButton, "down|up [--right]   the mouse button at the pointer"},
  };
  return commands;
}

}  // namespace pixdriver
