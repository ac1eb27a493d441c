// Label: a static text, never cut or wrapped; an auto-sized one takes its text's size.
#include "ui/controls.h"
#include "ui/win32/kind_adapter.h"
#include "ui/win32/kind_context.h"
#include "ui/win32/layout_fit.h"

namespace pixmerle::win32 {

namespace {

class LabelAdapter final : public KindAdapter {
public:
    LabelAdapter() : KindAdapter({.liesUnder = true, .growsToText = true}) {}

    [[nodiscard]] WindowClass windowClass(const ui::Control&) const override {
        // SS_NOTIFY makes the static control report clicks; without it command would receive
        // neither STN_CLICKED nor STN_DBLCLK.
        return {L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY};
    }

    // An auto-sized label keeps its top-left corner and takes the measured size, so it can shrink
    // as well as grow. Any other label keeps its height and can only widen. With a place from 10
    // to 60 and a text 30 wide, the right edge becomes 40 when auto-sized and stays 60 otherwise.
    [[nodiscard]] RECT grownPlace(KindContext& context, HWND window, const ui::Control& control,
                                  RECT place) const override {
        const SIZE size = TextSize(window, context.fontOf(control), control.caption());
        if (!static_cast<const ui::Label&>(control).autoSize()) return WidenedTo(place, size);
        return {place.left, place.top, place.left + size.cx, place.top + size.cy};
    }

    bool command(KindContext&, ui::Control& control, HWND, UINT code) const override {
        if (code == STN_CLICKED && control.onClick) control.onClick();
        if (code == STN_DBLCLK && control.onDblClick) control.onDblClick();
        return true;
    }
};

}  // namespace

const KindAdapter& LabelKind() {
    static const LabelAdapter adapter;
    return adapter;
}

}  // namespace pixmerle::win32
