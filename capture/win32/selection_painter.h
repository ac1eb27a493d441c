#pragma once
// Paints the selection window: the frozen picture straight from its DIB section and the
// overlay over it, only where something changed. Nothing is drawn into the picture.
#include <windows.h>

#include "capture/selection_form.h"
#include "platform/win32/handles.h"

namespace pixmerle::win32 {

class SelectionPainter {
public:
    SelectionPainter(TForm3& form, HWND window);
    SelectionPainter(const SelectionPainter&) = delete;
    SelectionPainter& operator=(const SelectionPainter&) = delete;

    // The model changed: the old and new places of what changed are repainted now.
    void overlayChanged();
    // WM_PAINT: each rectangle of the update region through a memory bitmap of its size.
    void paint();
    // WM_DPICHANGED: the overlay is measured and drawn at that DPI from the next paint on.
    void dpiChanged(int dpi);

private:
    [[nodiscard]] Overlay current();
    [[nodiscard]] TextSize measure(std::string_view text) const;
    void paintRect(HDC buffer, HDC picture, const RECT& r, const Overlay& o) const;
    void drawLoupe(HDC buffer, HDC picture, const Overlay& o) const;
    void drawToolbar(HDC buffer, const Overlay& o) const;
    void drawTextBox(HDC buffer, const Box& box, const std::vector<std::string>& lines, int indent,
                     int lineHeight) const;

    TForm3& form_;
    HWND window_;
    UniqueFont font_;
    int fontDpi_ = 0;
    int announcedDpi_ = 0;      // the last WM_DPICHANGED's, which the window's own may not show yet
    UniqueMemoryDc measureDc_;  // holds font_: goes first
    Overlay shown_;             // what the screen shows now
};

}  // namespace pixmerle::win32
