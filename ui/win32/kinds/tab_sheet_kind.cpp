// TabSheet: one page of a page control, a container in the tab control's display area.
#include <windows.h>

#include <commctrl.h>

#include "ui/win32/form_binding.h"
#include "ui/win32/kind_adapter.h"
#include "ui/win32/kinds/page_control_kind.h"

namespace pixmerle::win32 {

namespace {

class TabSheetAdapter final : public KindAdapter {
public:
    TabSheetAdapter() : KindAdapter({.container = true}) {}

    [[nodiscard]] WindowClass windowClass(const ui::Control&) const override {
        return {ContainerClass, WS_CLIPSIBLINGS | WS_CLIPCHILDREN};
    }

    [[nodiscard]] RECT place(const FormBinding& binding, const ui::Control& control) const override {
        const ui::Control& pages = *control.parent();
        RECT rc{0, 0, binding.scale(pages.width()), binding.scale(pages.height())};
        if (HWND tab = binding.hwndOf(pages)) {
            GetClientRect(tab, &rc);
            TabCtrl_AdjustRect(tab, FALSE, &rc);
            OffsetRect(&rc, binding.scale(pages.left()), binding.scale(pages.top()));
        }
        return rc;
    }

    // The caption is shown on the page's tab.
    bool apply(FormBinding& binding, const ui::Control& control, HWND, ui::Property property) const override {
        if (property != ui::Property::Caption && property != ui::Property::TabVisible) return false;
        RebuildTabs(binding, *static_cast<const ui::PageControl*>(control.parent()));
        return true;
    }
};

}  // namespace

const KindAdapter& TabSheetKind() {
    static const TabSheetAdapter adapter;
    return adapter;
}

}  // namespace pixmerle::win32
