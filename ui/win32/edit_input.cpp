/*
 * Runs pasted or inserted text through an edit's key filter and, when that changes it, puts in the
 * filtered text instead. The clipboard is read here because WM_PASTE carries no text, while
 * EM_REPLACESEL points to its own.
 */
#include "ui/win32/edit_input.h"

#include <commctrl.h>

#include <optional>
#include <string>

#include "platform/win32/text.h"

namespace pixmerle::win32 {

namespace {

std::optional<std::wstring> clipboardText(HWND owner) {
    // Null when there is no text or another program holds the clipboard open; the control's own
    // paste then runs.
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || OpenClipboard(owner) == FALSE) return std::nullopt;
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // Bounded by the block's size: clipboard data from another program need not end in a zero.
            const std::size_t most = GlobalSize(data) / sizeof(wchar_t);
            std::size_t length = 0;
            while (length < most && chars[length] != L'\0') ++length;
            // The clipboard keeps ownership of the block, so the text is copied before closing and
            // the handle is not freed.
            text.emplace(chars, length);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

}  // namespace

bool FilterEnteredText(HWND window, ui::Edit& edit, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!edit.onKeyPress) return false;
    std::wstring entered;
    if (message == WM_PASTE) {
        auto text = clipboardText(window);
        if (!text) return false;
        entered = std::move(*text);
    } else if (message == EM_REPLACESEL && lParam != 0) {
        entered = reinterpret_cast<const wchar_t*>(lParam);
    } else {
        return false;
    }
    const std::wstring kept = widen(edit.filteredInput(narrow(entered)));
    if (kept == entered) return false;
    // A paste is undoable, as the edit control's own paste is.
    const WPARAM undoable = message == WM_PASTE ? TRUE : wParam;
    // DefSubclassProc rather than SendMessageW: a message sent to the window would come through
    // this filter again.
    result = DefSubclassProc(window, EM_REPLACESEL, undoable, reinterpret_cast<LPARAM>(kept.c_str()));
    return true;
}

}  // namespace pixmerle::win32
