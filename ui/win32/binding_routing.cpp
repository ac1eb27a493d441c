// The binding's window procedures and subclasses, and where each message goes: the owner's
// handler first, a child's notification to its kind, the pointer to the control's events, the
// form's own messages to the model.
#include <windows.h>

#include <commctrl.h>

#include <exception>
#include <string>

#include "core/product.h"
#include "platform/event_log.h"
#include "platform/win32/text.h"
#include "ui/win32/form_binding.h"
#include "ui/win32/kind_adapter.h"
#include "ui/win32/pointer_dispatch.h"

namespace pixmerle::win32 {

namespace {

// Stays null until logUnexpectedErrorsTo is called, and guarded then shows the error box alone.
EventLog* unexpectedErrors = nullptr;  // one log for the whole process

// An exception must not cross the system's window procedure: log it, report it in the program's
// general error box, as the program does for every unexpected failure, and go on.
template <class Handler>
LRESULT guarded(HWND window, UINT message, Handler&& handler) {
    std::string what = "Unexpected error.";
    try {
        return handler();
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (unexpectedErrors != nullptr)
        unexpectedErrors->write("Window message " + std::to_string(message) + " ended in an exception: " + what);
    // The box runs a message loop of its own, so this window can be handed further messages before
    // the call returns.
    MessageBoxW(window, widen(what).c_str(), widen(product::Name).c_str(), MB_ICONERROR | MB_OK);
    return 0;
}

}  // namespace

// Keeps the address only, so the log must outlive the windows whose messages are guarded.
void FormBinding::logUnexpectedErrorsTo(EventLog& log) { unexpectedErrors = &log; }

// Must run before the first form is bound: the constructor reads instance_ for its own window
// class and for the windows it makes.
void FormBinding::registerClasses(HINSTANCE instance) {
    instance_ = instance;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = containerProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = ContainerClass;
    wc.style = CS_DBLCLKS;
    RegisterClassExW(&wc);
}

// Null until WM_NCCREATE has stored the pointer. A window with a sizing frame gets
// WM_GETMINMAXINFO before that, which is why both window procedures test the result.
FormBinding* FormBinding::bindingOf(HWND window) {
    return reinterpret_cast<FormBinding*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// A case that answers returns at once; one that leaves by break falls through to the end, where a
// container's message goes to DefWindowProcW and the form's to formMessage.
LRESULT FormBinding::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool isForm) {
    if (isForm && onMessage) {
        LRESULT result = 0;
        if (onMessage(message, wParam, lParam, result)) return result;
    }
    switch (message) {
        // A child's notification goes to its kind.
        case WM_COMMAND: {
            // Menus and accelerators send WM_COMMAND with a zero lParam, so there may be no child
            // to look up.
            HWND child = reinterpret_cast<HWND>(lParam);
            ui::Control* c = child != nullptr ? controlOf(child) : nullptr;
            if (c != nullptr && AdapterOf(*c).command(*this, *c, child, HIWORD(wParam))) return 0;
            break;
        }
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            // A sender that is no control of the model, such as the tooltip window, gives null
            // here and its notification gets the default treatment.
            ui::Control* c = controlOf(header.hwndFrom);
            if (c != nullptr && AdapterOf(*c).notify(*this, *c, header)) return 0;
            break;
        }
        case WM_HSCROLL: {
            HWND child = reinterpret_cast<HWND>(lParam);
            ui::Control* c = controlOf(child);
            if (c != nullptr && AdapterOf(*c).scroll(*this, *c, child)) return 0;
            break;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: return colorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_ERASEBKGND: return 1;  // painted in WM_PAINT
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (!isForm) InvalidateRect(window, nullptr, FALSE);  // the focus rectangle
            break;
        case WM_PAINT: paintContainer(window, controlOf(window)); return 0;
        default:
            if (!IsPointerMessage(message)) break;
            if (ui::Control* c = controlOf(window)) {
                LRESULT result = 0;
                if (DispatchPointer(*c, window, message, wParam, lParam, &clicks_, result)) return result;
            }
            break;
    }
    if (!isForm) return DefWindowProcW(window, message, wParam, lParam);
    return formMessage(window, message, wParam, lParam);
}

// What the form's own window tells the model: closing, keys, activation, a new DPI, its timers,
// and a move or resize that came from the user.
LRESULT FormBinding::formMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // DefWindowProcW would destroy the window here; the model's close is asked instead.
        case WM_CLOSE: form_.close(); return 0;
        case WM_KEYDOWN:
            if (form_.onKeyDown) {
                form_.onKeyDown(static_cast<int>(wParam));
                return 0;
            }
            break;
        // Passed on as well, since DefWindowProcW gives an activated window the keyboard focus.
        case WM_ACTIVATE: form_.setActive(LOWORD(wParam) != WA_INACTIVE); break;
        case WM_DPICHANGED: applyDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
        case WM_TIMER:
            for (auto& [timer, id] : timerIds_) {
                if (id == wParam) {
                    // tick may run the owner's code, so the loop ends here rather than going on
                    // over a map that code could have changed.
                    const_cast<ui::Timer*>(timer)->tick();
                    return 0;
                }
            }
            break;
        case WM_WINDOWPOSCHANGED: {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            // A move the model already knows of is skipped, and fromWindow keeps changed() from
            // sending the new place back to the window.
            if ((pos->flags & SWP_NOMOVE) == 0 && (form_.left() != pos->x || form_.top() != pos->y)) {
                fromWindow(form_, [&] { form_.setBounds({pos->x, pos->y, form_.width(), form_.height()}); });
            }
            // Design-pixel forms keep their model size: converting back would round.
            if (style_.physicalPixels && (pos->flags & SWP_NOSIZE) == 0 && IsIconic(hwnd_) == FALSE) {
                // A minimized window is left out above, or the model would take over its empty
                // client area.
                RECT client{};
                GetClientRect(hwnd_, &client);
                // cx and cy include the frame, while the model's width and height are the
                // client's: a window of 816 by 639 whose client is 800 by 600 gives
                // setOuterSize(816, 639) and bounds of 800 by 600.
                form_.setOuterSize(pos->cx, pos->cy);
                if (client.right != form_.width() || client.bottom != form_.height()) {
                    fromWindow(form_, [&] {
                        form_.setBounds({form_.left(), form_.top(), client.right, client.bottom});
                    });
                }
            }
            break;
        }
        default: break;
    }
    // WM_WINDOWPOSCHANGED must get here too: DefWindowProcW makes WM_SIZE and WM_MOVE from it.
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK FormBinding::formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* binding = static_cast<FormBinding*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(binding));
        // Set before CreateWindowExW returns, so that what handles the messages sent during
        // creation finds a window in hwnd_.
        binding->hwnd_ = window;
    }
    FormBinding* binding = bindingOf(window);
    if (binding == nullptr || binding->destroying_) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_PAINT) {
        // A form that paints itself (the selection window) takes it in onMessage.
        LRESULT result = 0;
        // WM_PAINT is answered here and does not go through handle, so onMessage is asked only
        // once. form_ is passed directly because controls_ gets the form only after its window has
        // been created.
        if (!binding->onMessage || !binding->onMessage(message, wParam, lParam, result))
            binding->paintContainer(window, &binding->form_);
        return 0;
    }
    return guarded(window, message, [&] { return binding->handle(window, message, wParam, lParam, true); });
}

// lpCreateParams is the binding that create passes for container kinds. create enters the window
// in controls_ only after CreateWindowExW returns, so controlOf gives null for messages sent
// meanwhile.
LRESULT CALLBACK FormBinding::containerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    FormBinding* binding = bindingOf(window);
    if (binding == nullptr || binding->destroying_) return DefWindowProcW(window, message, wParam, lParam);
    return guarded(window, message, [&] { return binding->handle(window, message, wParam, lParam, false); });
}

// A frame's inside is left to whatever lies under it: fill it, or nothing does.
LRESULT CALLBACK FormBinding::frameSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR data) {
    auto* binding = reinterpret_cast<FormBinding*>(data);
    if (message == WM_ERASEBKGND && !binding->destroying_) {
        RECT rc;
        GetClientRect(window, &rc);
        const auto brush = reinterpret_cast<HBRUSH>(binding->colorStatic(reinterpret_cast<HDC>(wParam), window));
        FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
        return 1;
    }
    // A subclass has to be taken off before its window is gone; the message still goes down the
    // chain afterwards.
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, frameSubclass, FrameSubclassId);
    return DefSubclassProc(window, message, wParam, lParam);
}

// Lets a control that is no container report the pointer. What DispatchPointer does not answer,
// and every message while destroying_ is set, goes on to the control's own procedure.
LRESULT CALLBACK FormBinding::mouseSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR data) {
    auto* binding = reinterpret_cast<FormBinding*>(data);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, mouseSubclass, MouseSubclassId);
    } else if (ui::Control* c =
                   binding->destroying_ || !IsPointerMessage(message) ? nullptr : binding->controlOf(window)) {
        if (LRESULT result = 0; DispatchPointer(*c, window, message, wParam, lParam, nullptr, result)) return result;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace pixmerle::win32
