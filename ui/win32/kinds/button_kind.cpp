// Button, BitBtn, SpeedButton: a push button, with the picture its owner gave the binding
// (FormBinding::setGlyph) beside the caption.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "platform/win32/handles.h"
#include "platform/win32/text.h"
#include "ui/controls.h"
#include "ui/win32/kind_adapter.h"
#include "ui/win32/kind_context.h"

namespace pixmerle::win32 {

namespace {

// The glyph lies its margin from the left edge and the caption in the rest; a margin of -1
// centres glyph, spacing and caption together, as the framework lays out a glyph button.
void applyGlyph(KindContext& context, const ui::Control& button, HWND window) {
    HIMAGELIST glyph = context.glyphOf(button);
    if (glyph == nullptr) return;
    int size = 0;
    int ignored = 0;
    ImageList_GetIconSize(glyph, &size, &ignored);
    const int spacing = context.scale(4);
    const int margin = static_cast<const ui::Button&>(button).glyphMargin();
    int left = context.scale(margin);
    if (margin < 0) {
        const WindowDc dc(window);
        const SelectedObject font(dc.get(), context.fontOf(button));
        const std::wstring text = widen(button.caption());
        SIZE extent{};
        GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
        RECT client{};
        GetClientRect(window, &client);
        left = std::max<int>(spacing, (client.right - size - spacing - extent.cx) / 2);
    }
    BUTTON_IMAGELIST list{glyph, RECT{left, 0, spacing, 0}, BUTTON_IMAGELIST_ALIGN_LEFT};
    SendMessageW(window, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list));
    InvalidateRect(window, nullptr, TRUE);
}

class ButtonAdapter final : public KindAdapter {
public:
    ButtonAdapter() : KindAdapter({}) {}

    [[nodiscard]] WindowClass windowClass(const ui::Control&) const override {
        return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP};
    }

    // A language switch changes glyph margins and captions: the glyph is laid out again.
    bool apply(KindContext& context, const ui::Control& control, HWND window, ui::Property property) const override {
        if (property != ui::Property::Caption && property != ui::Property::GlyphMargin) return false;
        if (property == ui::Property::Caption) context.applyCaption(control);
        applyGlyph(context, control, window);
        return true;
    }

    bool command(KindContext&, ui::Control& control, HWND, UINT code) const override {
        if (code == BN_CLICKED) control.click();
        return true;
    }
};

}  // namespace

const KindAdapter& ButtonKind() {
    static const ButtonAdapter adapter;
    return adapter;
}

}  // namespace pixmerle::win32
