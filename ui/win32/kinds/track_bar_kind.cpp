// TrackBar: a horizontal slider without ticks; a move sets the model's position.
#include <windows.h>

#include <commctrl.h>

#include "ui/controls.h"
#include "ui/win32/kind_adapter.h"
#include "ui/win32/kind_context.h"

namespace pixmerle::win32 {

namespace {

class TrackBarAdapter final : public KindAdapter {
public:
    TrackBarAdapter() : KindAdapter({}) {}

    [[nodiscard]] WindowClass windowClass(const ui::Control&) const override {
        return {TRACKBAR_CLASSW, TBS_HORZ | TBS_NOTICKS | WS_TABSTOP};
    }

    void fill(KindContext&, ui::Control& control, HWND window) const override {
        const auto& bar = static_cast<const ui::TrackBar&>(control);
        // The range goes first because the control clamps a position to its current range: 150 in
        // a range of 0 to 200 would be cut to 100 under the default range of 0 to 100. Both limits
        // travel as 16-bit halves of one parameter. FALSE leaves the redraw to the next message.
        SendMessageW(window, TBM_SETRANGE, FALSE, MAKELPARAM(bar.min(), bar.max()));
        SendMessageW(window, TBM_SETPOS, TRUE, bar.position());
    }

    bool apply(KindContext&, const ui::Control& control, HWND window, ui::Property property) const override {
        if (property != ui::Property::Position) return false;
        // Setting the position by message sends no scroll notification, so a change made in the
        // model does not return through scroll.
        SendMessageW(window, TBM_SETPOS, TRUE, static_cast<const ui::TrackBar&>(control).position());
        return true;
    }

    // Asks the control for its position instead of decoding the scroll message, so dragging, keys
    // and clicks on the channel are all handled alike.
    bool scroll(KindContext& context, ui::Control& control, HWND window) const override {
        context.fromWindow(control, [&] {
            static_cast<ui::TrackBar&>(control).setPosition(static_cast<int>(SendMessageW(window, TBM_GETPOS, 0, 0)));
        });
        return true;
    }
};

}  // namespace

const KindAdapter& TrackBarKind() {
    static const TrackBarAdapter adapter;
    return adapter;
}

}  // namespace pixmerle::win32
