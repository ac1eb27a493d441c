#pragma once
// The clock, the file queries and the `current screenshot` over the Win32 API.
#include <windows.h>

#include <vector>

#include "platform/capture.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/win32/handles.h"

namespace pixmerle::win32 {

class Win32Clock : public Clock {
public:
    LocalTime now() override;
};

class Win32Files : public Files {
public:
    bool fileExists(const std::string& path) override;
    bool directoryExists(const std::string& path) override;
    void createDirectory(const std::string& path) override;
    std::filesystem::path nativePath(const std::string& path) override;
};

// A DIB section of the display's depth, reused while the size and depth stay the same.
class Win32CurrentScreenshot : public CurrentScreenshot {
public:
    bool grabScreen() override;
    bool grabForegroundWindow() override;
    void assign(const PictureView& picture) override;
    [[nodiscard]] PictureView view() const override;
    void release() override;

    // For drawing into the picture with GDI (the stamp); null while empty.
    [[nodiscard]] HBITMAP bitmap() const { return bitmap_.get(); }
    // Draws the picture scaled into `target` of `dc` (the preview image).
    void draw(HDC dc, const RECT& target) const;

    struct Layout {
        int bitsPerPixel = 32;
        bool masks565 = false;
        std::vector<PaletteEntry> palette;
    };

private:
    bool copyFromScreen(int left, int top, int width, int height);
    // Makes the section width x height of `layout`, keeping the present one when it matches.
    bool ensure(int width, int height, const Layout& layout);

    UniqueBitmap bitmap_;
    std::uint8_t* bits_ = nullptr;  // owned by bitmap_
    int width_ = 0;
    int height_ = 0;
    Layout layout_;
};

}  // namespace pixmerle::win32
