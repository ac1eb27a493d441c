#pragma once
// Check boxes and radio buttons: system buttons with a box, grown to their caption. A click
// goes to the model (which toggles, or checks and clears the siblings); the model's state
// checks the window.
#include <windows.h>

#include "ui/controls.h"
#include "ui/win32/kind_adapter.h"
#include "ui/win32/kind_context.h"
#include "ui/win32/layout_fit.h"

namespace pixmerle::win32 {

template <class Model, DWORD ButtonStyle>
class CheckableAdapter final : public KindAdapter {
public:
    CheckableAdapter() : KindAdapter({.growsToText = true}) {}

    [[nodiscard]] WindowClass windowClass(const ui::Control&) const override {
        return {L"BUTTON", ButtonStyle | WS_TABSTOP};
    }

    [[nodiscard]] RECT grownPlace(KindContext& context, HWND window, const ui::Control& control,
                                  RECT place) const override {
        return WidenedTo(place, BoxedTextSize(window, context.fontOf(control), control.caption(), context.dpi()));
    }

    void fill(KindContext& context, ui::Control& control, HWND window) const override {
        apply(context, control, window, ui::Property::Checked);
    }

    bool apply(KindContext&, const ui::Control& control, HWND window, ui::Property property) const override {
        if (property != ui::Property::Checked) return false;
        const bool checked = static_cast<const Model&>(control).checked();
        SendMessageW(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
        return true;
    }

    bool command(KindContext&, ui::Control& control, HWND, UINT code) const override {
        if (code == BN_CLICKED) control.click();
        return true;
    }
};

}  // namespace pixmerle::win32
