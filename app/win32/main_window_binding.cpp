#include "app/win32/main_window_binding.h"

#include <windows.h>

#include "app/main_form.h"
#include "app/win32/about_pictures.h"
#include "app/win32/button_glyphs.h"
#include "core/window_contract.h"
#include "platform/win32/capture.h"

namespace pixmerle::win32 {

void BindMainWindow(TForm2& form, FormBinding& binding) {
    AttachButtonGlyphs(form, binding);
    // The pictures are drawn at the DPI: anew at another one.
    binding.onDpiChanged = [&form, &binding] { AttachButtonGlyphs(form, binding); };
    // Explorer broadcasts this when it has (re)built the taskbar; let it through to an
    // elevated program too.
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    ChangeWindowMessageFilterEx(binding.hwnd(), taskbarCreated, MSGFLT_ALLOW, nullptr);
    // Not let through from lower integrity levels: only a program as trusted may end this one.
    const UINT quitRequest = RegisterWindowMessageW(QuitRequestMessage);
    binding.onMessage = [&form, &binding, taskbarCreated, quitRequest](UINT message, WPARAM wParam, LPARAM lParam,
                                                                       LRESULT& result) {
        if (message == taskbarCreated && taskbarCreated != 0) {
            form.TaskbarCreated();
            return false;
        }
        if (message == quitRequest && quitRequest != 0) {
            // A disabled window has a modal box open (the quit question, a save dialog): the
            // request is ignored rather than pulling the window from under it.
            if (IsWindowEnabled(binding.hwnd()) != FALSE) form.QuitOnRequest();
            result = 0;
            return true;
        }
        switch (message) {
            case TrayCallbackMessage: form.IconMessage(static_cast<long>(lParam)); return true;
            case WM_QUERYENDSESSION:
                // Log-off is never refused: a box or a refusal here would hold up the session.
                result = TRUE;
                return true;
            case WM_ENDSESSION:
                if (wParam != FALSE) {
                    // The process may be ended as soon as this returns: save now, then quit.
                    form.EndSession();
                    PostQuitMessage(0);
                }
                result = 0;
                return true;
            case WM_DESTROY: PostQuitMessage(0); return false;
            default: return false;
        }
    };

    // The preview image shows the capture on show scaled into its bounds.
    binding.onPaint = [&form](ui::Control& control, HDC dc, const RECT& rect) {
        if (&control == &form.Image1) DrawCapture(dc, rect, form.pipeline().capture());
        if (&control == &form.about.Image4) PaintProgramPicture(dc, rect);
        if (&control == &form.about.Image5) PaintBanner(dc, rect);
    };
}

}  // namespace pixmerle::win32
