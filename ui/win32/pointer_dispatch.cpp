/*
 * Turns raw mouse messages into the callbacks of a control. DispatchPointer first offers a message
 * to pointerNotice, which can settle the cursor, leave and context-menu messages and end the
 * dispatch there. Button and move messages go on to the press, release, move and click callbacks
 * and are reported as unhandled, so the window's own procedure still sees them. A callback must
 * leave the control alive, because the control is read again after it returns.
 */
#include "ui/win32/pointer_dispatch.h"

namespace pixmerle::win32 {

// A handler for clicks alone does not count, since a system control reports those through
// notifications. A cursor of its own does, because WM_SETCURSOR has to be answered for it.
bool WantsPointer(const ui::Control& c) {
    return static_cast<bool>(c.onMouseDown) || static_cast<bool>(c.onMouseUp) || static_cast<bool>(c.onMouseMove) ||
           static_cast<bool>(c.onMouseLeave) || static_cast<bool>(c.onContextPopup) ||
           c.cursor() != ui::Cursor::Default;
}

namespace {

bool isButtonOrMove(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDBLCLK: return true;
        default: return false;
    }
}

// The pointer's shape, leaving the control, the context menu.
bool pointerNotice(ui::Control& c, HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_SETCURSOR:
            // Only the hand is set here, and only over the client area; otherwise the window's own
            // procedure chooses the shape.
            if (c.cursor() != ui::Cursor::HandPoint || LOWORD(lParam) != HTCLIENT) return false;
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            result = TRUE;
            return true;
        case WM_MOUSEMOVE:
            if (c.onMouseLeave) {
                // Asked again on every move: the system forgets after each WM_MOUSELEAVE.
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
                TrackMouseEvent(&track);
            }
            return false;
        case WM_MOUSELEAVE:
            if (!c.onMouseLeave) return false;
            c.onMouseLeave();
            result = 0;
            return true;
        case WM_CONTEXTMENU: {
            // An unanswered WM_CONTEXTMENU travels from a child window to its parent with wParam
            // still naming the child, so this check keeps a child's menu request from opening the
            // parent's menu.
            if (!c.onContextPopup || reinterpret_cast<HWND>(wParam) != window) return false;
            // The coordinates are signed screen positions, negative on a monitor left of or above
            // the primary one: 0xFFF6 is -10.
            POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            if (at.x == -1 && at.y == -1) {  // from the keyboard: at the control's corner
                at = {0, 0};
                ClientToScreen(window, &at);
            }
            c.onContextPopup(at.x, at.y);
            result = 0;
            return true;
        }
        default: return false;
    }
}

}  // namespace

bool IsPointerMessage(UINT message) {
    return isButtonOrMove(message) || message == WM_SETCURSOR || message == WM_MOUSELEAVE || message == WM_CONTEXTMENU;
}

bool DispatchPointer(ui::Control& c, HWND window, UINT message, WPARAM wParam, LPARAM lParam, ui::ClickTracker* clicks,
                     LRESULT& result) {
    if (pointerNotice(c, window, message, wParam, lParam, result)) return true;
    if (!isButtonOrMove(message)) return false;
    // The casts keep the sign when the mouse is captured and the pointer is left of or above the
    // window: 0xFFFB becomes -5.
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    // Moves report button 0, the same value as the left button.
    const int button = (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) ? 1 : 0;
    bool clicked = false;
    if (clicks != nullptr) {
        // The tracker hears of the press and release before the callbacks run, and its answer to
        // the release decides on onClick, which follows onMouseUp.
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) clicks->press(&c, message == WM_LBUTTONDBLCLK);
        clicked = message == WM_LBUTTONUP && clicks->release(&c);
    }
    // With a tracker, a double-click message raises onDblClick and no onMouseDown; without one it
    // counts as another press.
    const bool pressed =
        message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || (clicks == nullptr && message == WM_LBUTTONDBLCLK);
    if (pressed && c.onMouseDown) c.onMouseDown(button, x, y);
    if ((message == WM_LBUTTONUP || message == WM_RBUTTONUP) && c.onMouseUp) c.onMouseUp(button, x, y);
    if (message == WM_MOUSEMOVE && c.onMouseMove) c.onMouseMove(button, x, y);
    if (clicked && c.onClick) c.onClick();
    if (clicks != nullptr && message == WM_LBUTTONDBLCLK && c.onDblClick) c.onDblClick();
    return false;
}

}  // namespace pixmerle::win32
