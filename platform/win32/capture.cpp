#include "platform/win32/capture.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/dib_header.h"
#include "platform/win32/text.h"

namespace pixmerle::win32 {

namespace {

DibHeader infoFor(int width, int height, const Win32CurrentScreenshot::Layout& layout) {
    return MakeDibHeader(width, height, layout.bitsPerPixel, layout.masks565, layout.palette);
}

// The display's pixel format. 16-bit pictures are always 5-6-5: a 5-5-5 display converts
// into it without loss, the other way round would drop a bit of green.
Win32CurrentScreenshot::Layout displayLayout(HDC screen) {
    Win32CurrentScreenshot::Layout layout;
    const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    if (bits == 16 || bits == 15) {
        layout.bitsPerPixel = 16;
        layout.masks565 = true;
    } else if (bits == 24) {
        layout.bitsPerPixel = 24;
    } else if (bits == 1 || bits == 4 || bits == 8) {
        layout.bitsPerPixel = bits;
        const int count = 1 << bits;
        std::vector<PALETTEENTRY> system(static_cast<std::size_t>(count));
        const UINT got = GetSystemPaletteEntries(screen, 0, static_cast<UINT>(count), system.data());
        layout.palette.resize(static_cast<std::size_t>(count));
        for (UINT i = 0; i < got && i < system.size(); ++i)
            layout.palette[i] = {system[i].peBlue, system[i].peGreen, system[i].peRed, 0};
    } else {
        layout.bitsPerPixel = 32;
    }
    return layout;
}

bool sameLayout(const Win32CurrentScreenshot::Layout& a, const Win32CurrentScreenshot::Layout& b) {
    if (a.bitsPerPixel != b.bitsPerPixel || a.masks565 != b.masks565 || a.palette.size() != b.palette.size())
        return false;
    return std::equal(a.palette.begin(), a.palette.end(), b.palette.begin(), [](const auto& x, const auto& y) {
        return x.red == y.red && x.green == y.green && x.blue == y.blue;
    });
}

}  // namespace

LocalTime Win32Clock::now() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

bool Win32Files::fileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32Files::directoryExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void Win32Files::createDirectory(const std::string& path) { CreateDirectoryW(widen(path).c_str(), nullptr); }

std::filesystem::path Win32Files::nativePath(const std::string& path) { return {widen(path)}; }

bool Win32CurrentScreenshot::ensure(int width, int height, const Layout& layout) {
    if (bitmap_ && width == width_ && height == height_ && sameLayout(layout, layout_)) return true;
    release();
    if (width <= 0 || height <= 0) return false;
    const DibHeader info = infoFor(width, height, layout);
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                         &bits, nullptr, 0));
    if (!bitmap || bits == nullptr) return false;
    bitmap_ = std::move(bitmap);
    bits_ = static_cast<std::uint8_t*>(bits);
    width_ = width;
    height_ = height;
    layout_ = layout;
    return true;
}

bool Win32CurrentScreenshot::copyFromScreen(int left, int top, int width, int height) {
    const WindowDc screen(GetDesktopWindow(), true);
    if (screen.get() == nullptr) return false;
    if (!ensure(width, height, displayLayout(screen.get()))) return false;
    const UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    if (!memory) return false;
    {
        const SelectedObject selected(memory.get(), bitmap_.get());
        // SRCCOPY alone: CAPTUREBLT would also take layered windows and make the copy slower.
        BitBlt(memory.get(), 0, 0, width, height, screen.get(), left, top, SRCCOPY);
    }
    GdiFlush();
    return true;
}

bool Win32CurrentScreenshot::grabScreen() {
    return copyFromScreen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

bool Win32CurrentScreenshot::grabForegroundWindow() {
    const HWND window = GetForegroundWindow();
    RECT r{};
    if (window == nullptr || GetWindowRect(window, &r) == FALSE) return false;
    return copyFromScreen(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void Win32CurrentScreenshot::assign(const PictureView& picture) {
    Layout layout{picture.bitsPerPixel, picture.bitsPerPixel == 16 && picture.masks565,
                  {picture.palette.begin(), picture.palette.end()}};
    if (picture.empty() || !ensure(picture.width, picture.height, layout)) {
        release();
        return;
    }
    std::memcpy(bits_, picture.bits, picture.stride() * static_cast<std::size_t>(picture.height));
}

PictureView Win32CurrentScreenshot::view() const {
    if (!bitmap_) return {};
    GdiFlush();  // GDI drawing into the section may still be batched
    return {width_, height_, layout_.bitsPerPixel, layout_.palette, bits_, layout_.masks565};
}

void Win32CurrentScreenshot::release() {
    bitmap_.reset();
    bits_ = nullptr;
    width_ = 0;
    height_ = 0;
}

void Win32CurrentScreenshot::draw(HDC dc, const RECT& target) const {
    if (!bitmap_) return;
    const DibHeader info = infoFor(width_, height_, layout_);
    const int previous = SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, 0, 0,
                  width_, height_, bits_, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, previous);
}

}  // namespace pixmerle::win32
