// Program entry on Windows: the application window, the three forms as real windows, the loop.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/application.h"
#include "app/win32/main_window_binding.h"
#include "capture/win32/pin_binding.h"
#include "capture/win32/selection_viewer_binding.h"
#include "core/window_contract.h"
#include "platform/win32/raw_key_events.h"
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
    if (dynamic_cast<const TForm2*>(&form) != nullptr) return {WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, nullptr};
    // The selection window and the viewer are laid out in screen pixels, like the pictures.
    if (dynamic_cast<const TForm3*>(&form) != nullptr)
        return {WS_POPUP, WS_EX_TOPMOST, LoadCursorW(nullptr, IDC_CROSS), true, true};
    // A pin: borderless and topmost, moved by dragging anywhere on it.
    if (dynamic_cast<const PinForm*>(&form) != nullptr)
        return {WS_POPUP, WS_EX_TOPMOST, LoadCursorW(nullptr, IDC_SIZEALL), true, true};
    return {WS_OVERLAPPEDWINDOW, 0, nullptr, true, true};
}

// Each form's window, made as the form is; destroyed with it (a pin), or at the end in the order
// they were made.
class FormWindows {
public:
    explicit FormWindows(HWND owner) : owner_(owner) {}
    void bind(ui::Form& form) {
        bindings_.push_back(std::make_unique<win32::FormBinding>(form, owner_, styleOf(form)));
        if (auto* pin = dynamic_cast<PinForm*>(&form)) win32::BindPin(*pin, *bindings_.back());
    }
    void unbind(const ui::Form& form) {
        std::erase_if(bindings_, [&form](const auto& binding) { return &binding->form() == &form; });
    }
    // The form's window; every form is bound as it is made, before anything asks for it.
    [[nodiscard]] win32::FormBinding& of(const ui::Form& form) const {
        const auto found = std::find_if(bindings_.begin(), bindings_.end(),
                                        [&form](const auto& binding) { return &binding->form() == &form; });
        if (found == bindings_.end()) throw std::logic_error("a form without its window: " + form.name());
        return **found;
    }

private:
    HWND owner_;
    std::vector<std::unique_ptr<win32::FormBinding>> bindings_;
};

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
    win32::FormBinding::logUnexpectedErrorsTo(platform.log);
    Application app(platform.platform);
    FormWindows windows(appWindow.get());
    app.onFormCreated = [&windows](ui::Form& form) { windows.bind(form); };
    app.onFormDestroyed = [&windows](const ui::Form& form) { windows.unbind(form); };
    if (!app.start(win32::toId(appWindow.get()))) return 0;

    TForm2& mainForm = app.mainForm();
    win32::BindMainWindow(mainForm, windows.of(mainForm));
    win32::BindViewer(*app.viewer(), windows.of(*app.viewer()));
    win32::BindSelectionWindow(*app.selection(), windows.of(*app.selection()));
    // The selection window sees every queued message through a hook of its own (BindSelectionWindow).
    // The keys wake the poll tick; where the system refuses them, the tick polls as before.
    win32::RawKeyEvents keyEvents(instance);
    mainForm.ListenToKeys(keyEvents);

    // Dialog keys of the main window; the poll loop's shortcuts read the keys' state and
    // the selection window its own keys, so neither loses anything here.
    win32::KeyboardNavigation mainKeys(windows.of(mainForm), mainForm);

    // Only WM_QUIT ends the loop: -1 is a failed retrieval (Wine gives it for a huge
    // WM_COPYDATA), which is skipped rather than taken as the end of the program.
    MSG msg;
    for (;;) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) break;
        if (got == -1) continue;
        if (mainKeys.handle(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The last saves and the last copy while the windows still exist: the clipboard's owner
    // must be a live window for the copy to stay.
    mainForm.pipeline().FinishWriters();
    return 0;
}
