// The pointer's shape from GetCursorInfo and GetIconInfo, read as 32-bit top-down rows.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/win32/handles.h"
#include "platform/win32/win32_platform.h"

namespace pixmerle::win32 {

namespace {

// The bitmap's pixels as 0xAARRGGBB, top-down; empty when GDI refuses them.
std::vector<std::uint32_t> pixelsOf(HDC dc, HBITMAP bitmap, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS) != height) return {};
    return pixels;
}

}  // namespace

std::optional<PointerImage> Win32Pointer::current() {
    CURSORINFO cursor{};
    cursor.cbSize = sizeof(cursor);
    if (GetCursorInfo(&cursor) == FALSE || (cursor.flags & CURSOR_SHOWING) == 0 || cursor.hCursor == nullptr)
        return std::nullopt;
    ICONINFO icon{};
    if (GetIconInfo(cursor.hCursor, &icon) == FALSE) return std::nullopt;
    const UniqueBitmap mask(icon.hbmMask);
    const UniqueBitmap colour(icon.hbmColor);
    BITMAP shape{};
    if (!mask || GetObjectW(mask.get(), sizeof(shape), &shape) == 0) return std::nullopt;

    PointerImage image;
    image.at = {cursor.ptScreenPos.x, cursor.ptScreenPos.y};
    image.hotX = static_cast<int>(icon.xHotspot);
    image.hotY = static_cast<int>(icon.yHotspot);
    image.width = shape.bmWidth;
    // A monochrome pointer's mask is twice as high: the AND half above the XOR half.
    image.height = colour ? shape.bmHeight : shape.bmHeight / 2;
    if (image.width <= 0 || image.height <= 0) return std::nullopt;
    const WindowDc screen(nullptr);
    if (screen.get() == nullptr) return std::nullopt;
    const std::vector<std::uint32_t> maskPixels = pixelsOf(screen.get(), mask.get(), shape.bmWidth, shape.bmHeight);
    if (maskPixels.empty()) return std::nullopt;
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    image.keep.resize(count);
    for (std::size_t i = 0; i < count; ++i) image.keep[i] = (maskPixels[i] & 0xFFFFFFU) != 0 ? 1 : 0;
    if (colour) {
        image.colour = pixelsOf(screen.get(), colour.get(), image.width, image.height);
        if (image.colour.empty()) return std::nullopt;
        // A colour pointer with any alpha is drawn by it; one without is drawn by its masks.
        for (const std::uint32_t c : image.colour) image.blended = image.blended || (c >> 24) != 0;
    } else {
        image.colour.assign(maskPixels.begin() + static_cast<std::ptrdiff_t>(count), maskPixels.end());
        for (std::uint32_t& c : image.colour) c &= 0xFFFFFFU;
    }
    return image;
}

}  // namespace pixmerle::win32
