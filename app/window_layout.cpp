// The main window's button bar layouts, the pages it opens on, and its place on the screen.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/main_form.h"
#include "app/window_place.h"

namespace pixmerle {

void TForm2::SetPreviewLayout() {
    Button2.setLeft(387);
    Button3.setLeft(259);
    Button1.setVisible(true);
    Button7.setVisible(true);
}

void TForm2::SetSettingsLayout() {
    Button1.setVisible(false);
    Button7.setVisible(false);
    Button3.setLeft(97);
    Button2.setLeft(293);
}

void TForm2::ShowCaptureOnPreview() {
    TabSheet1.setTabVisible(true);
    SetPreviewLayout();
    PageControl1.setActivePageIndex(0);
    show();
    bringToFront();
    flashApplication();
}

void TForm2::ViewRealSize() {
    if (TabSheet1.tabVisible()) pipeline_.ShowViewer();
}

void TForm2::ShowSettingsPage() {
    PageControl1.setActivePageIndex(1);
    show();
}

void BringIntoReach(ui::Form& form, Screen& screen) {
    // 64-bit sums: a stored edge may be anywhere in the int range.
    const auto clamp = [](std::int64_t v) {
        return static_cast<int>(
            std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    const ScreenRect window{form.left(), form.top(), clamp(std::int64_t{form.left()} + form.outerWidth()),
                            clamp(std::int64_t{form.top()} + form.outerHeight())};
    const std::optional<ScreenRect> shown = screen.workAreaOf(window);
    if (shown && window.left < shown->right && shown->left < window.right && window.top < shown->bottom &&
        shown->top < window.bottom) {
        // Partly on a monitor's work area (the screen became smaller, a monitor moved): all of it
        // onto that work area where it fits; a larger window keeps its top-left corner (the
        // caption bar) on it.
        const auto onto = [](std::int64_t start, std::int64_t size, std::int64_t low, std::int64_t high) {
            return static_cast<int>(std::max(low, std::min(start, high - size)));
        };
        form.setLeft(onto(form.left(), form.outerWidth(), shown->left, shown->right));
        form.setTop(onto(form.top(), form.outerHeight(), shown->top, shown->bottom));
        return;
    }
    const ScreenRect work = screen.primaryWorkArea();
    form.setLeft(clamp(work.left + (std::int64_t{work.right} - work.left - form.outerWidth()) / 2));
    form.setTop(clamp(work.top + (std::int64_t{work.bottom} - work.top - form.outerHeight()) / 2));
}

void CentreOnScreen(ui::Form& form, Screen& screen) {
    // div truncates toward zero, as C++ integer division does.
    form.setLeft(screen.width() / 2 - form.outerWidth() / 2);
    form.setTop(screen.height() / 2 - form.outerHeight() / 2);
}

}  // namespace pixmerle
