// Edit: a one-line text field. Its key filter sees typed and pasted characters (a subclass);
// the window's text is the model's, and the field's limit is on what the user enters.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "platform/win32/text.h"
#include "ui/controls.h"
#include "ui/win32/edit_input.h"
#include "ui/win32/kind_adapter.h"
#include "ui/win32/kind_context.h"

namespace pixmerle::win32 {

namespace {

constexpr UINT_PTR EditSubclassId = 1;

LRESULT CALLBACK EditSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* context = reinterpret_cast<KindContext*>(data);
    ui::Control* control = context->controlOf(window);
    if (control != nullptr && !context->destroying()) {
        auto& edit = static_cast<ui::Edit&>(*control);
        LRESULT result = 0;
        if ((message == WM_PASTE || message == EM_REPLACESEL) &&
            FilterEnteredText(window, edit, message, wParam, lParam, result))
            return result;
        if (message == WM_CHAR && edit.onKeyPress) {
            // Filters look at ASCII; other characters reach them as 0x80 (no filter's special
            // character: '?' would be refused by the file-name filter) and pass unless dropped.
            char key = wParam < 128 ? static_cast<char>(wParam) : static_cast<char>(0x80);
            edit.keyPress(key);
            if (key == 0) return 0;
            if (wParam < 128) wParam = static_cast<unsigned char>(key);
        } else if (message == WM_LBUTTONDBLCLK && edit.onDblClick) {
            edit.onDblClick();
        } else if (message == WM_LBUTTONUP && edit.onClick) {
            edit.onClick();
        } else if (message == WM_NCDESTROY) {
            RemoveWindowSubclass(window, EditSubclass, EditSubclassId);
        }
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

class EditAdapter final : public KindAdapter {
public:
    EditAdapter() : KindAdapter({}) {}

    [[nodiscard]] WindowClass windowClass(const ui::Control& control) const override {
        const DWORD align = static_cast<const ui::Edit&>(control).rightAligned() ? ES_RIGHT : ES_LEFT;
        return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | align, WS_EX_CLIENTEDGE};
    }

    void fill(KindContext& context, ui::Control& control, HWND window) const override {
        const auto& edit = static_cast<const ui::Edit&>(control);
        SetWindowTextW(window, widen(edit.text()).c_str());
        // 0 lifts the window's own typing limit (32,767 characters): no limit, as the model says.
        SendMessageW(window, EM_SETLIMITTEXT, static_cast<WPARAM>(std::max(edit.maxLength(), 0)), 0);
        SetWindowSubclass(window, EditSubclass, EditSubclassId, reinterpret_cast<DWORD_PTR>(&context));
    }

    bool apply(KindContext&, const ui::Control& control, HWND window, ui::Property property) const override {
        if (property != ui::Property::Text) return false;
        SetWindowTextW(window, widen(static_cast<const ui::Edit&>(control).text()).c_str());
        return true;
    }

    bool command(KindContext& context, ui::Control& control, HWND window, UINT code) const override {
        auto& edit = static_cast<ui::Edit&>(control);
        if (code == EN_CHANGE) {
            const int length = GetWindowTextLengthW(window);
            std::wstring text(static_cast<size_t>(length) + 1, L'\0');
            GetWindowTextW(window, text.data(), length + 1);
            text.resize(static_cast<size_t>(length));
            context.fromWindow(control, [&] { edit.setText(narrow(text)); });
        } else if (code == EN_SETFOCUS && edit.onEnter) {
            edit.onEnter();
        } else if (code == EN_KILLFOCUS && edit.onExit) {
            edit.onExit();
        }
        return true;
    }
};

}  // namespace

const KindAdapter& EditKind() {
    static const EditAdapter adapter;
    return adapter;
}

}  // namespace pixmerle::win32
