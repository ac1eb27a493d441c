#pragma once
// Captures in DIB sections of the display's depth.
#include <windows.h>

#include <vector>

#include "platform/capture.h"
#include "platform/event_log.h"
#include "platform/hdr_capture_path.h"
#include "platform/win32/dxgi_duplication.h"
#include "platform/win32/handles.h"
#include "platform/window_frames.h"

namespace pixmerle::win32 {

// The pixel layout of a section.
struct DibLayout {
    int bitsPerPixel = 32;
    bool masks565 = false;
    std::vector<PaletteEntry> palette;
};

// The rectangles of a window over GetWindowRect and, where it is there, the DWM.
class Win32WindowFrames : public WindowFrames {
public:
    WindowId foreground() override;
    std::optional<ScreenRect> visibleFrame(WindowId window) override;
    std::optional<ScreenRect> outerRect(WindowId window) override;
};

// GDI's BitBlt, or on an HDR display its desktop duplication (platform/hdr_capture_path.h).
class Win32Grabber : public Grabber {
public:
    explicit Win32Grabber(EventLog& log) : hdr_(duplication_, log) {}
    Capture grabScreen() override;
    Capture grabForegroundWindow() override;
    Capture adopt(PictureBuffer picture) override;
    std::unique_ptr<ParkedPicture> park(const PictureView& picture) override;
    void setHdrCapture(bool on) override { hdr_.setEnabled(on); }

private:
    Capture grab(int left, int top, int width, int height);

    Win32WindowFrames frames_;
    DxgiDuplication duplication_;
    HdrCapturePath hdr_;
};

// The capture's section, for drawing into it with GDI (the stamp); null when it is empty.
[[nodiscard]] HBITMAP BitmapOf(const Capture& capture);
// Draws the capture scaled into `target` of `dc` (the preview image).
void DrawCapture(HDC dc, const RECT& target, const Capture& capture);

}  // namespace pixmerle::win32
