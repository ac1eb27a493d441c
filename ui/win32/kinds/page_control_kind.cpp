// PageControl: a tab control; its pages are windows beside it, sized to its display area.
#include "ui/win32/kinds/page_control_kind.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "platform/win32/text.h"
#include "ui/win32/kind_adapter.h"
#include "ui/win32/kind_context.h"
#include "ui/win32/layout_fit.h"

namespace pixmerle::win32 {

namespace {

// Takes the pages' rectangles from their own adapter and moves the windows there. A page without a
// window yet is skipped.
void placePages(KindContext& context, const ui::PageControl& pages) {
    for (const ui::TabSheet* page : pages.pages()) {
        const RECT rc = AdapterOf(*page).place(context, *page);
        if (HWND window = context.hwndOf(*page)) {
            // Just above the tab control, not above everything: a floating panel stays on top.
            HWND above = GetWindow(context.hwndOf(pages), GW_HWNDPREV);
            // A window cannot be inserted behind itself, so a page already directly above the tab
            // control keeps its place in the order.
            const UINT order = above == window ? SWP_NOZORDER : 0;
            SetWindowPos(window, above != nullptr ? above : HWND_TOP, rc.left, rc.top, rc.right - rc.left,
                         rc.bottom - rc.top, SWP_NOACTIVATE | order);
        }
    }
}

class PageControlAdapter final : public KindAdapter {
public:
    PageControlAdapter() : KindAdapter({.childrenBeside = true}) {}

    [[nodiscard]] WindowClass windowClass(const ui::Control&) const override {
        return {WC_TABCONTROLW, WS_CLIPSIBLINGS | TCS_FOCUSNEVER};
    }

    // The padding is set here, before childrenMade inserts the tabs, and set again when the DPI
    // changes because it is scaled to it.
    void fill(KindContext& context, ui::Control&, HWND window) const override { FitTabs(window, context.dpi()); }
    void dpiChanged(KindContext& context, const ui::Control&, HWND window) const override {
        FitTabs(window, context.dpi());
    }

    // The tabs wait for this call because RebuildTabs also places the page windows, which it can
    // only do once they exist.
    void childrenMade(KindContext& context, ui::Control& control, HWND) const override {
        RebuildTabs(context, static_cast<const ui::PageControl&>(control));
    }

    bool apply(KindContext& context, const ui::Control& control, HWND, ui::Property property) const override {
        if (property != ui::Property::ActivePage) return false;
        RebuildTabs(context, static_cast<const ui::PageControl&>(control));
        return true;
    }

    // The tab's position is not the page's index when an earlier page hides its tab, so the index
    // is read from the item's lParam, where RebuildTabs stored it. With pages 0, 1 and 2 and page
    // 1 hidden, selecting tab 1 activates page 2.
    bool notify(KindContext&, ui::Control& control, const NMHDR& header) const override {
        if (header.code != TCN_SELCHANGE) return false;
        TCITEMW item{};
        item.mask = TCIF_PARAM;
        TabCtrl_GetItem(header.hwndFrom, TabCtrl_GetCurSel(header.hwndFrom), &item);
        static_cast<ui::PageControl&>(control).setActivePageIndex(static_cast<int>(item.lParam));
        return true;
    }
};

}  // namespace

// Starts from an empty tab control each time, so changes of caption, visibility and active page
// can share this one path. The page control's window must exist.
void RebuildTabs(KindContext& context, const ui::PageControl& pages) {
    HWND tab = context.hwndOf(pages);
    TabCtrl_DeleteAllItems(tab);
    int tabIndex = 0;
    // Stays -1, which selects no tab, when the active page's own tab is hidden or no page is
    // active.
    int selected = -1;
    for (const ui::TabSheet* page : pages.pages()) {
        if (!page->tabVisible()) continue;
        const std::wstring text = widen(page->caption());
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<wchar_t*>(text.c_str());
        item.lParam = page->pageIndex();
        TabCtrl_InsertItem(tab, tabIndex, &item);
        if (page->pageIndex() == pages.activePageIndex()) selected = tabIndex;
        ++tabIndex;
    }
    // Selecting by message sends no TCN_SELCHANGE, so this does not come back through notify and
    // set the model again.
    TabCtrl_SetCurSel(tab, selected);
    // Placing comes last because the pages' rectangles are computed from the tab control's display
    // area, which depends on its tabs.
    placePages(context, pages);
}

const KindAdapter& PageControlKind() {
    static const PageControlAdapter adapter;
    return adapter;
}

}  // namespace pixmerle::win32
