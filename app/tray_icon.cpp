#include "app/tray_icon.h"

#include "core/product.h"
#include "core/window_contract.h"
#include "i18n/text_table.h"

namespace pixmerle {

TrayIconRecord MainTrayIcon() {
    TrayIconRecord r;
    r.id = 0;
    r.flags = tray_field::Message | tray_field::Icon | tray_field::Tip;
    r.callbackMessage = TrayCallbackMessage;
    r.mainIcon = true;
    r.tip = product::Name;
    return r;
}

// The shell hears of it only when the icon must change.
void RefreshMainTrayIcon(TrayIcon& icon, bool wanted, WindowId window, bool& noticeDue, Language language) {
    if (!wanted) {
        icon.ensureRemoved();
        return;
    }
    icon.ensure(window);
    if (!noticeDue || !icon.shown()) return;
    // The four key combinations, once, from the icon of a program started without settings.
    noticeDue = false;
    const auto part = [language](int index) {
        return std::string(i18n::TableText("TForm2", "FirstStartNotice", i18n::Prop::BoxText, language, index));
    };
    icon.balloon(part(0), part(1));
}

void TrayIcon::change(WindowId window) {
    const bool moved = shown_;
    record_.window = window;
    if (moved && tray_.modify(record_)) return;
    // A failed add may still have reached a busy shell: a modify then finds the icon there.
    shown_ = tray_.add(record_) || tray_.modify(record_);
}

void TrayIcon::remove() {
    tray_.remove(record_);
    shown_ = false;
}

}  // namespace pixmerle
