#pragma once
// Captures in DIB sections of the display's depth.
#include <windows.h>

#include <vector>

#include "platform/capture.h"
#include "platform/win32/handles.h"

namespace pixmerle::win32 {

// The pixel layout of a section.
struct DibLayout {
    int bitsPerPixel = 32;
    bool masks565 = false;
    std::vector<PaletteEntry> palette;
};

class Win32Grabber : public Grabber {
public:
    Capture grabScreen() override;
    Capture grabForegroundWindow() override;
    Capture adopt(PictureBuffer picture) override;
};

// The capture's section, for drawing into it with GDI (the stamp); null when it is empty.
[[nodiscard]] HBITMAP BitmapOf(const Capture& capture);
// Draws the capture scaled into `target` of `dc` (the preview image).
void DrawCapture(HDC dc, const RECT& target, const Capture& capture);

}  // namespace pixmerle::win32
