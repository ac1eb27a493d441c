// The layout walk's measure and the keyboard focus. The measure: for every shown, named control of a window, its
// rectangle, the part of it that shows (every parent's client area cuts) and the width its text needs as the control
// draws it, in its own font.
#include "driver.h"

#include <algorithm>

namespace pixdriver {

namespace {

enum class Shape { Label, Check, Push, Group, Frame, Container, Tab, Other };

const char* shapeName(Shape s) {
  switch (s) {
    case Shape::Label:
      return "label";
    case Shape::Check:
      return "check";
    case Shape::Push:
      return "push";
    case Shape::Group:
      return "group";
    case Shape::Frame:
      return "frame";
    case Shape::Container:
      return "container";
    case Shape::Tab:
      return "tab";
    case Shape::Other:
      break;
  }
  return "other";
}

Shape shapeOf(HWND h) {
  const std::wstring cls = lower(className(h));
  const LONG style = GetWindowLongW(h, GWL_STYLE);
  if (cls == L"button") {
    switch (style & BS_TYPEMASK) {
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON:
      case BS_3STATE:
      case BS_AUTO3STATE:
        return Shape::Check;
      case BS_GROUPBOX:
        return Shape::Group;
      default:
        return Shape::Push;
    }
  }
  if (cls == L"static") {
    const LONG type = style & SS_TYPEMASK;
    if (type == SS_ETCHEDFRAME || type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || (style & SS_SUNKEN) != 0)
      return Shape::Frame;
    return Shape::Label;
  }
  if (cls == L"systabcontrol32") return Shape::Tab;
  if (cls == L"pixmerlecontainer") return Shape::Container;
  return Shape::Other;
}

// The window's rectangle cut by the client area of each parent, in screen pixels.
RECT visiblePart(HWND h) {
  RECT shown{};
  GetWindowRect(h, &shown);
  for (HWND p = GetParent(h); p != nullptr; p = GetParent(p)) {
    RECT client{};
    GetClientRect(p, &client);
    MapWindowPoints(p, nullptr, reinterpret_cast<POINT*>(&client), 2);
    IntersectRect(&shown, &shown, &client);
    if ((GetWindowLongW(p, GWL_STYLE) & WS_CHILD) == 0) break;
  }
  return shown;
}

struct Measure {
  int width = 0;      // what the text part needs, the glyph of a check box included
  int drawn = 0;      // as far as the text's ink reaches drawn unclipped, the same parts included
  int height = 0;     // one line of text
  bool font = false;  // the control's font could be read
};

// The ink's reach: the text drawn in the DC's font, unclipped, black on white in a bitmap of
// its own; the last column that is not white, plus one. The extent the system reports may end
// before it (a glyph that overhangs its advance), and a window that wide cuts the ink.
int inkWidth(HDC dc, const std::wstring& text, UINT flags, int width, int height) {
  if (text.empty() || height <= 0) return 0;
  const int w = width + height + 8;
  HDC memory = CreateCompatibleDC(dc);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  int reach = 0;
  if (memory != nullptr && bitmap != nullptr && bits != nullptr) {
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HGDIOBJ oldFont = SelectObject(memory, GetCurrentObject(dc, OBJ_FONT));
    RECT all{0, 0, w, height};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, RGB(0, 0, 0));
    DrawTextW(memory, text.c_str(), static_cast<int>(text.size()), &all, flags | DT_NOCLIP);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int x = w - 1; x >= 0 && reach == 0; --x)
      for (int y = 0; y < height; ++y)
        if ((pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] & 0xFFFFFFu) !=
            0xFFFFFFu) {
          reach = x + 1;
          break;
        }
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  if (memory != nullptr) DeleteDC(memory);
  return reach;
}

// As the system's controls draw their texts: one line; a check or radio box is a 12 px box
// (at 96 DPI) plus half a digit's width before the text and the focus rectangle's pixel after.
Measure measure(HWND h, Shape shape, int dpi) {
  Measure m;
  const std::wstring text = windowText(h);
  HDC dc = GetDC(nullptr);
  // A font handle means nothing outside its process: the program publishes its description.
  HFONT own = nullptr;
  const auto atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(GetPropW(h, L"PixmerleFont")));
  wchar_t described[256] = {};
  if (atom != 0 && GlobalGetAtomNameW(atom, described, 256) > 0) {
    const std::vector<std::wstring> parts = split(described, L'|');
    if (parts.size() == 6) {
      LOGFONTW logFont{};
      lstrcpynW(logFont.lfFaceName, parts[0].c_str(), LF_FACESIZE);
      logFont.lfHeight = static_cast<LONG>(parseNumber(parts[1]));
      logFont.lfWeight = static_cast<LONG>(parseNumber(parts[2]));
      logFont.lfItalic = static_cast<BYTE>(parseNumber(parts[3]));
      logFont.lfUnderline = static_cast<BYTE>(parseNumber(parts[4]));
      logFont.lfStrikeOut = static_cast<BYTE>(parseNumber(parts[5]));
      logFont.lfCharSet = DEFAULT_CHARSET;
      own = CreateFontIndirectW(&logFont);
      m.font = own != nullptr;
    }
  }
  HGDIOBJ old = SelectObject(dc, own != nullptr ? static_cast<HGDIOBJ>(own) : GetStockObject(DEFAULT_GUI_FONT));
  UINT flags = DT_CALCRECT | DT_SINGLELINE;
  if (shape == Shape::Label && (GetWindowLongW(h, GWL_STYLE) & SS_NOPREFIX) != 0) flags |= DT_NOPREFIX;
  RECT rc{0, 0, 0, 0};
  if (!text.empty()) DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rc, flags);
  m.width = rc.right - rc.left;
  m.height = rc.bottom - rc.top;
  m.drawn = inkWidth(dc, text, flags & ~static_cast<UINT>(DT_CALCRECT), m.width, m.height);
  if (shape == Shape::Check) {
    INT digit = 0;
    GetCharWidthW(dc, L'0', L'0', &digit);
    m.width += 12 * dpi / 96 + 1 + digit / 2 + 1;
    m.drawn += 12 * dpi / 96 + 1 + digit / 2 + 1;
  } else if (shape == Shape::Group) {
    m.width += 2 * 7;  // the caption sits 7 px inside the frame
    m.drawn += 2 * 7;
  } else if (shape == Shape::Push && !text.empty()) {
    m.width += 2 * 2;  // inside the button's edges
    m.drawn += 2 * 2;
  }
  SelectObject(dc, old);
  if (own != nullptr) DeleteObject(own);
  ReleaseDC(nullptr, dc);
  return m;
}

int cmdLayout(const Args& a) {
  const std::vector<HWND> tops = findTopLevel(windowQuery(a));
  if (tops.empty()) return ExitNotFound;
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  std::vector<Json> controls;
  for (HWND h : namedDescendants(tops.front())) {
    if (!IsWindowVisible(h)) continue;
    const Shape shape = shapeOf(h);
    const Measure m = measure(h, shape, dpi);
    RECT r{};
    GetWindowRect(h, &r);
    const RECT shown = visiblePart(h);
    // A tab control whose tabs do not fit shows its scroll arrows.
    bool scrolls = false;
    for (HWND c = GetWindow(h, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
      if (lower(className(c)) == L"msctls_updown32" && IsWindowVisible(c)) scrolls = true;
    Json j;
    j.field("name", componentName(h))
        .field("hwnd", hex(reinterpret_cast<std::uintptr_t>(h)))
        .field("parent", hex(reinterpret_cast<std::uintptr_t>(GetParent(h))))
        .field("shape", shapeName(shape))
        .field("text", windowText(h))
        .ints("rect", {r.left, r.top, r.right, r.bottom})
        .ints("shown", {shown.left, shown.top, shown.right, shown.bottom})
        .field("needs", m.width)
        .field("drawn", m.drawn)
        .field("line", m.height)
        .flag("font", m.font)
        .flag("scrolls", scrolls);
    controls.push_back(j);
  }
  Json out;
  out.field("dpi", dpi).objects("controls", controls);
  emit(out);
  return ExitOk;
}

// The control with the keyboard focus in the foreground window's thread.
int cmdFocus(const Args&) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(0, &info) || info.hwndFocus == nullptr) {
    emit(Json().field("error", "no focus"));
    return ExitNotFound;
  }
  emit(controlInfo(info.hwndFocus));
  return ExitOk;
}

}  // namespace

const std::vector<CommandInfo>& layoutCommands() {
  static const std::vector<CommandInfo> commands{
      {"layout", cmdLayout, "WINDOW   shown named controls: rect, shown part, width the text needs"},
      {"focus", cmdFocus, "  the control with the keyboard focus (foreground thread)"},
  };
  return commands;
}

}  // namespace pixdriver
