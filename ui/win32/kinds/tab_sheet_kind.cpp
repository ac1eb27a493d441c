// TabSheet: one page of a page control, a container in the tab control's display area.
#include <windows.h>

#include <commctrl.h>

#include "ui/win32/kind_adapter.h"
#include "ui/win32/kind_context.h"
#include "ui/win32/kinds/page_control_kind.h"

namespace pixmerle::win32 {

namespace {

class TabSheetAdapter final : public KindAdapter {
public:
    TabSheetAdapter() : KindAdapter({.container = true}) {}

    [[nodiscard]] WindowClass windowClass(const ui::Control&) const override {
        return {ContainerClass, WS_CLIPSIBLINGS | WS_CLIPCHILDREN};
    }

    // The page's window is a sibling of the tab control, not its child, so the display area found
    // in the tab control's client coordinates is moved by the control's own position. At scale 1,
    // a control at (10, 20) whose display area starts at (4, 24) puts the page at (14, 44).
    [[nodiscard]] RECT place(const KindContext& context, const ui::Control& control) const override {
        const ui::Control& pages = *control.parent();
        // Used as it is only while the tab control has no window to measure; RebuildTabs places
        // the page again later.
        RECT rc{0, 0, context.scale(pages.width()), context.scale(pages.height())};
        if (HWND tab = context.hwndOf(pages)) {
            GetClientRect(tab, &rc);
            TabCtrl_AdjustRect(tab, FALSE, &rc);
            OffsetRect(&rc, context.scale(pages.left()), context.scale(pages.top()));
        }
        return rc;
    }

    // The caption is shown on the page's tab.
    bool apply(KindContext& context, const ui::Control& control, HWND, ui::Property property) const override {
        // Both properties change the parent's tabs rather than this window, so the parent rebuilds
        // them all. The parent has to be a PageControl, since the cast does not check it.
        if (property != ui::Property::Caption && property != ui::Property::TabVisible) return false;
        RebuildTabs(context, *static_cast<const ui::PageControl*>(control.parent()));
        return true;
    }
};

}  // namespace

const KindAdapter& TabSheetKind() {
    static const TabSheetAdapter adapter;
    return adapter;
}

}  // namespace pixmerle::win32
