// A window moved to a monitor of another DPI lays itself out again from the 96-DPI design, as if
// the program had started at that DPI: the fonts, every control's place and fit, the kinds' own
// DPI-sized parts, the owner's pictures (onDpiChanged) and the window's size. Back at the first
// DPI it is the first layout again, since nothing is derived from the previous one.
#include <utility>
#include <vector>

#include "ui/win32/dpi.h"
#include "ui/win32/form_binding.h"
#include "ui/win32/kind_adapter.h"

namespace pixmerle::win32 {

void FormBinding::applyDpi(int dpi, const RECT& suggested) {
    if (dpi <= 0) return;
    dpi_ = dpi;
    // The old fonts are freed once every window has taken its new one.
    const ControlFonts previousFonts = std::exchange(fonts_, ControlFonts(dpi));

    const std::vector<ui::Control*> inOrder = controlsInOrder();
    for (ui::Control* control : inOrder) {
        HWND window = hwndOf(*control);
        if (window == nullptr) continue;
        HFONT font = fontOf(*control);
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        published_.publishFont(window, font);
        AdapterOf(*control).dpiChanged(*this, *control, window);
    }
    for (ui::Control* control : inOrder) applyBounds(*control);
    if (onDpiChanged) onDpiChanged();

    if (!style_.physicalPixels) {
        // The suggested place; the size is the design's at the new DPI (the suggestion is the
        // old size scaled, which rounds, and under a system that does not scale the frame
        // differs from it by the frame).
        fromWindow(form_, [&] {
            form_.setBounds(
                {static_cast<int>(suggested.left), static_cast<int>(suggested.top), form_.width(), form_.height()});
        });
        applyFormBounds();
    } else if (!form_.borderless()) {
        // A picture window keeps its client size in screen pixels (a real-size picture stays
        // real size); only its frame follows the DPI.
        RECT client{};
        GetClientRect(hwnd_, &client);
        RECT rc = client;
        AdjustWindowRectForDpi(rc, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)),
                               static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)), dpi_);
        SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, rc.right - rc.left, rc.bottom - rc.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // The frame the system draws may not be the one computed for the DPI (a system that does
        // not scale frames per monitor): the client keeps its size (it grew by the difference).
        RECT now{};
        if (IsIconic(hwnd_) == FALSE && GetClientRect(hwnd_, &now) != FALSE &&
            (now.right != client.right || now.bottom != client.bottom)) {
            SetWindowPos(hwnd_, nullptr, 0, 0, rc.right - rc.left + client.right - now.right,
                         rc.bottom - rc.top + client.bottom - now.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // A borderless picture window (the selection window) keeps covering its display.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace pixmerle::win32
