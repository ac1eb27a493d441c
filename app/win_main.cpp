// Program entry on Windows: the application window, the three forms as real windows, the loop.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/application.h"
#include "app/win32/about_pictures.h"
#include "app/win32/button_glyphs.h"
#include "capture/win32/selection_viewer_binding.h"
#include "core/window_contract.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_platform.h"
#include "ui/win32/form_binding.h"
#include "ui/win32/keyboard_navigation.h"

namespace {

using namespace pixmerle;

// The hidden top-level window every instance makes first; the guard tags it.
HWND createApplicationWindow(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, L"MAINICON");
    wc.lpszClassName = ApplicationClass;
    RegisterClassExW(&wc);
    return CreateWindowExW(0, ApplicationClass, win32::widen(ApplicationTitle).c_str(), WS_POPUP, 0, 0, 0, 0, nullptr,
                           nullptr, instance, nullptr);
}

win32::FormStyle styleOf(const ui::Form& form) {
    if (form.name() == "TForm2") return {WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, nullptr};
    // The selection window and the viewer are laid out in screen pixels, like the pictures.
    if (form.name() == "TForm3") return {WS_POPUP, WS_EX_TOPMOST, LoadCursorW(nullptr, IDC_CROSS), true, true};
    return {WS_OVERLAPPEDWINDOW, 0, nullptr, true, true};
}

struct WindowDestroyer {
    void operator()(HWND window) const { DestroyWindow(window); }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    win32::FormBinding::registerClasses(instance);

    const std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer> appWindow(createApplicationWindow(instance));
    win32::Win32Platform platform(instance);
    Application app(platform.platform);
    std::vector<std::unique_ptr<win32::FormBinding>> windows;
    app.onFormCreated = [&](ui::Form& form) {
        windows.push_back(std::make_unique<win32::FormBinding>(form, appWindow.get(), styleOf(form)));
    };
    if (!app.start(win32::toId(appWindow.get()))) return 0;

    TForm2& mainForm = app.mainForm();
    mainForm.WriteAutosavesInBackground();
    mainForm.CopyToClipboardInBackground();
    win32::AttachButtonGlyphs(mainForm, *windows.front());
    // The pictures are drawn at the DPI: anew at another one.
    windows.front()->onDpiChanged = [&mainForm, &binding = *windows.front()] {
        win32::AttachButtonGlyphs(mainForm, binding);
    };
    // Explorer broadcasts this when it has (re)built the taskbar; let it through to an
    // elevated program too.
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    ChangeWindowMessageFilterEx(win32::toHwnd(mainForm.handle()), taskbarCreated, MSGFLT_ALLOW, nullptr);
    windows.front()->onMessage = [&mainForm, taskbarCreated](UINT message, WPARAM wParam, LPARAM lParam,
                                                             LRESULT& result) {
        if (message == taskbarCreated && taskbarCreated != 0) {
            mainForm.TaskbarCreated();
            return false;
        }
        switch (message) {
            case TrayCallbackMessage: mainForm.IconMessage(static_cast<long>(lParam)); return true;
            case WM_QUERYENDSESSION:
                // Log-off is never refused: a box or a refusal here would hold up the session.
                result = TRUE;
                return true;
            case WM_ENDSESSION:
                if (wParam != FALSE) {
                    // The process may be ended as soon as this returns: save now, then quit.
                    mainForm.EndSession();
                    PostQuitMessage(0);
                }
                result = 0;
                return true;
            case WM_DESTROY: PostQuitMessage(0); return false;
            default: return false;
        }
    };

    // The preview image shows the capture on show scaled into its bounds.
    windows.front()->onPaint = [&mainForm](ui::Control& control, HDC dc, const RECT& rect) {
        if (&control == &mainForm.Image1) win32::DrawCapture(dc, rect, mainForm.capture());
        if (&control == &mainForm.about.Image4) win32::PaintProgramPicture(dc, rect);
        if (&control == &mainForm.about.Image5) win32::PaintBanner(dc, rect);
    };

    win32::BindViewer(*app.viewer(), *windows[1]);
    win32::BindSelectionWindow(*app.selection(), *windows[2]);
    // The application-wide message filter: sees every queued message before its dispatch.
    const std::function<void(const MSG&)> appMessage = [&app](const MSG& message) {
        win32::SelectionAppMessage(*app.selection(), message);
    };

    // Dialog keys of the main window; the poll loop's shortcuts read the keys' state and
    // the selection window its own keys, so neither loses anything here.
    win32::KeyboardNavigation mainKeys(*windows.front(), mainForm);

    // Only WM_QUIT ends the loop: -1 is a failed retrieval (Wine gives it for a huge
    // WM_COPYDATA), which is skipped rather than taken as the end of the program.
    MSG msg;
    for (;;) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) break;
        if (got == -1) continue;
        appMessage(msg);
        if (mainKeys.handle(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
