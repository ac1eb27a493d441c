// ComboBox: a fixed drop-down list; the user's choice is the model's select().
#include <string>

#include "platform/win32/text.h"
#include "ui/controls.h"
#include "ui/win32/control_geometry.h"
#include "ui/win32/kind_adapter.h"
#include "ui/win32/kind_context.h"

namespace pixmerle::win32 {

namespace {

// Room for the dropped-down list below the field, in design pixels.
constexpr int DroppedListHeight = 13 * 12;

// The reset drops the selection along with the old items, so the index is set last, once the items
// it counts exist; -1 leaves the field empty. CB_SETCURSEL sends no CBN_SELCHANGE, so filling the
// list does not come back through command().
void applyItems(const ui::ComboBox& combo, HWND window) {
    SendMessageW(window, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : combo.items())
        SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(item).c_str()));
    SendMessageW(window, CB_SETCURSEL, combo.itemIndex(), 0);
}

class ComboBoxAdapter final : public KindAdapter {
public:
    ComboBoxAdapter() : KindAdapter({}) {}

    [[nodiscard]] WindowClass windowClass(const ui::Control&) const override {
        return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP};
    }

    [[nodiscard]] RECT place(const KindContext& context, const ui::Control& control) const override {
        // The height of a drop-down combo box's window takes in its list, hence the extra 13 * 12
        // = 156 design pixels.
        return PlaceInParent(control, context.dpi(), DroppedListHeight);
    }

    void fill(KindContext& context, ui::Control& control, HWND window) const override {
        // Index 0 addresses the list's items, not the closed field, which would be -1. The height
        // is in screen pixels: 13 becomes 26 at 192 DPI.
        SendMessageW(window, CB_SETITEMHEIGHT, 0, context.scale(13));
        applyItems(static_cast<const ui::ComboBox&>(control), window);
    }

    // The item height was set in pixels of the old DPI, so it is set again; items and selection
    // stay.
    void dpiChanged(KindContext& context, const ui::Control&, HWND window) const override {
        SendMessageW(window, CB_SETITEMHEIGHT, 0, context.scale(13));
    }

    bool apply(KindContext&, const ui::Control& control, HWND window, ui::Property property) const override {
        const auto& combo = static_cast<const ui::ComboBox&>(control);
        if (property == ui::Property::Items) {
            applyItems(combo, window);
        } else if (property == ui::Property::ItemIndex) {
            SendMessageW(window, CB_SETCURSEL, combo.itemIndex(), 0);
        } else {
            return false;
        }
        return true;
    }

    bool command(KindContext& context, ui::Control& control, HWND window, UINT code) const override {
        if (code == CBN_SELCHANGE) {
            // The window already shows the new choice, so select() runs inside fromWindow and the
            // model's change is not written back to it.
            context.fromWindow(control, [&] {
                static_cast<ui::ComboBox&>(control).select(static_cast<int>(SendMessageW(window, CB_GETCURSEL, 0, 0)));
            });
        }
        // Other notification codes count as taken too, without touching the model.
        return true;
    }
};

}  // namespace

const KindAdapter& ComboBoxKind() {
    static const ComboBoxAdapter adapter;
    return adapter;
}

}  // namespace pixmerle::win32
