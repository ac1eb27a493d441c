// What the binding paints: the form's and its containers' backgrounds and faces, the owner's
// pictures over them (onPaint), a focused panel's rectangle, the static controls' colours.
#include <windows.h>

#include "platform/win32/handles.h"
#include "ui/win32/form_binding.h"
#include "ui/win32/kind_adapter.h"

namespace pixmerle::win32 {

LRESULT FormBinding::colorStatic(HDC dc, HWND child) {
    return reinterpret_cast<LRESULT>(brushes_.colorStatic(dc, controlOf(child), form_));
}

void FormBinding::paintContainer(HWND window, ui::Control* control) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT rc;
    GetClientRect(window, &rc);
    if (style_.doubleBuffered && control == &form_ && paintBuffered(dc, ps.rcPaint, rc)) {
        EndPaint(window, &ps);
        return;
    }
    FillRect(dc, &rc, brushes_.brushFor(BackgroundOf(control)));
    if (control != nullptr && control != &form_) AdapterOf(*control).paint(*this, dc, rc, *control);
    if (control != nullptr && onPaint) onPaint(*control, dc, rc);
    // A tab-stop panel shows the keyboard focus as a dialog's controls do.
    if (control != nullptr && control != &form_ && GetFocus() == window) {
        RECT inner = rc;
        InflateRect(&inner, -scale(3), -scale(3));
        DrawFocusRect(dc, &inner);
    }
    EndPaint(window, &ps);
}

// Draws the part to update off screen in client coordinates, then copies it in one go.
bool FormBinding::paintBuffered(HDC dc, const RECT& update, const RECT& client) {
    const int width = update.right - update.left;
    const int height = update.bottom - update.top;
    if (width <= 0 || height <= 0) return true;
    const UniqueMemoryDc memory(CreateCompatibleDC(dc));
    const UniqueBitmap bitmap(CreateCompatibleBitmap(dc, width, height));
    if (!memory || !bitmap) return false;
    {
        const SelectedObject selected(memory.get(), bitmap.get());
        SetViewportOrgEx(memory.get(), -update.left, -update.top, nullptr);
        FillRect(memory.get(), &update, brushes_.brushFor(BackgroundOf(&form_)));
        if (onPaint) onPaint(form_, memory.get(), client);
        SetViewportOrgEx(memory.get(), 0, 0, nullptr);
        BitBlt(dc, update.left, update.top, width, height, memory.get(), 0, 0, SRCCOPY);
    }
    return true;
}

}  // namespace pixmerle::win32
