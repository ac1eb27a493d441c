// The clipboard as another program sees it: emptied before a test, its CF_DIB read after.
#include <cstdio>
#include <cstring>
#include <vector>

#include "driver.h"

namespace pixdriver {
namespace {

constexpr long long ClipboardTimeoutMs = 10000;

// The clipboard may be held for a moment by the program under test: try until the bound.
bool openClipboardAs(HWND owner, long long timeoutMs) {
  return waitFor(timeoutMs, [owner] { return OpenClipboard(owner) != FALSE; });
}

bool openClipboard(long long timeoutMs) { return openClipboardAs(nullptr, timeoutMs); }

int cmdClipEmpty(const Args& a) {
  if (!openClipboard(a.num("timeout-ms", ClipboardTimeoutMs)))
    return emit(Json().field("error", "clipboard busy")), ExitFailed;
  const bool emptied = EmptyClipboard() != FALSE;
  CloseClipboard();
  emit(Json().flag("emptied", emptied));
  return emptied ? ExitOk : ExitFailed;
}

// Waits until CF_DIB is offered, then writes it as a .bmp file (file header + the packed DIB)
// for any image reader, and reports its header and the formats on offer.
int cmdClipDib(const Args& a) {
  const long long timeout = a.num("timeout-ms", ClipboardTimeoutMs);
  const auto out = a.get("out");
  if (!out) throw UsageError{"--out PATH is required"};
  if (!waitFor(timeout, [] { return IsClipboardFormatAvailable(CF_DIB) != FALSE; }))
    return emit(Json().field("error", "no CF_DIB on the clipboard")), ExitFailed;
  if (!openClipboard(timeout)) return emit(Json().field("error", "clipboard busy")), ExitFailed;
  std::vector<long long> formats;
  for (UINT f = EnumClipboardFormats(0); f != 0; f = EnumClipboardFormats(f)) formats.push_back(f);
  std::vector<unsigned char> dib;
  if (HANDLE data = GetClipboardData(CF_DIB)) {
    if (const void* p = GlobalLock(data)) {
      dib.assign(static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + GlobalSize(data));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  if (dib.size() < sizeof(BITMAPINFOHEADER)) return emit(Json().field("error", "CF_DIB unreadable")), ExitFailed;

  BITMAPINFOHEADER header;
  std::memcpy(&header, dib.data(), sizeof header);
  DWORD extras = 0;
  if (header.biCompression == BI_BITFIELDS)
    extras = 12;
  else if (header.biBitCount <= 8)
    extras = 4 * (header.biClrUsed != 0 ? header.biClrUsed : 1u << header.biBitCount);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfSize = static_cast<DWORD>(sizeof file + dib.size());
  file.bfOffBits = static_cast<DWORD>(sizeof file + header.biSize + extras);
  FILE* f = _wfopen(out->c_str(), L"wb");
  if (f == nullptr) return emit(Json().field("error", "cannot write").field("out", *out)), ExitFailed;
  std::fwrite(&file, sizeof file, 1, f);
  std::fwrite(dib.data(), 1, dib.size(), f);
  std::fclose(f);

  Json j;
  j.field("width", static_cast<long long>(header.biWidth)).field("height", static_cast<long long>(header.biHeight));
  j.field("bits", static_cast<int>(header.biBitCount))
      .field("compression", static_cast<long long>(header.biCompression));
  j.field("size", static_cast<long long>(dib.size())).ints("formats", formats);
  emit(j);
  return ExitOk;
}

// Waits until the registered "PNG" format is offered, then writes its bytes as they are, and
// reports the formats on offer with the "PNG" one's number.
int cmdClipPng(const Args& a) {
  const long long timeout = a.num("timeout-ms", ClipboardTimeoutMs);
  const auto out = a.get("out");
  if (!out) throw UsageError{"--out PATH is required"};
  const UINT png = RegisterClipboardFormatW(L"PNG");
  if (!waitFor(timeout, [png] { return IsClipboardFormatAvailable(png) != FALSE; }))
    return emit(Json().field("error", "no PNG on the clipboard")), ExitFailed;
  if (!openClipboard(timeout)) return emit(Json().field("error", "clipboard busy")), ExitFailed;
  std::vector<long long> formats;
  for (UINT f = EnumClipboardFormats(0); f != 0; f = EnumClipboardFormats(f)) formats.push_back(f);
  std::vector<unsigned char> bytes;
  if (HANDLE data = GetClipboardData(png)) {
    if (const void* p = GlobalLock(data)) {
      bytes.assign(static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + GlobalSize(data));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  FILE* f = _wfopen(out->c_str(), L"wb");
  if (f == nullptr) return emit(Json().field("error", "cannot write").field("out", *out)), ExitFailed;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  emit(Json()
           .field("size", static_cast<long long>(bytes.size()))
           .field("png", static_cast<long long>(png))
           .ints("formats", formats));
  return ExitOk;
}

// Takes the clipboard with a window of its own, then stops answering messages for --ms: an
// owner that hangs. The window's title becomes "owner" once the clipboard is its own.
int cmdClipHang(const Args& a) {
  const long long hangMs = a.num("ms", 20000);
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"PixClipHang";
  RegisterClassW(&wc);
  HWND window =
      CreateWindowW(L"PixClipHang", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
  if (window == nullptr) return emit(Json().field("error", "no window")), ExitFailed;
  if (!openClipboardAs(window, a.num("timeout-ms", ClipboardTimeoutMs)))
    return emit(Json().field("error", "clipboard busy")), ExitFailed;
  EmptyClipboard();
  if (HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 4 * sizeof(wchar_t))) {
    std::memcpy(GlobalLock(text), L"abc", 4 * sizeof(wchar_t));
    GlobalUnlock(text);
    if (SetClipboardData(CF_UNICODETEXT, text) == nullptr) GlobalFree(text);
  }
  CloseClipboard();
  SetWindowTextW(window, L"owner");
  emit(Json().field("owner", hex(reinterpret_cast<std::uintptr_t>(window))));
  std::fflush(stdout);
  Sleep(static_cast<DWORD>(hangMs));  // no message is taken meanwhile
  DestroyWindow(window);
  return ExitOk;
}

}  // namespace

const std::vector<CommandInfo>& clipboardCommands() {
  static const std::vector<CommandInfo> commands{
      {"clipempty", cmdClipEmpty, "[--timeout-ms 10000]   empties the clipboard"},
      {"cliphang", cmdClipHang, "[--ms 20000]   owns the clipboard and answers no message for that long"},
      {"clipdib", cmdClipDib, "--out PATH [--timeout-ms 10000]   waits for CF_DIB and writes it as a .bmp file"},
      {"clippng", cmdClipPng, "--out PATH [--timeout-ms 10000]   waits for \"PNG\" and writes its bytes"},
  };
  return commands;
}

}  // namespace pixdriver
