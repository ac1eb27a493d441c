#pragma once
// The notification-area icon kept present at the cost of a flag test per tick: the shell is
// asked only when the icon must change (never added yet, removed by the program, lost when
// the shell restarted, or added for another window). Each add copies the icon's bitmaps to
// the shell, which redraws its area: asking on every 1 ms tick cost a third of a core.
#include <string>
#include <utility>

#include "core/language.h"
#include "platform/tray.h"

namespace pixmerle {

// The main window's icon: its record apart from the window.
[[nodiscard]] TrayIconRecord MainTrayIcon();

class TrayIcon;

// Asked on every tick: the main window's icon there while `wanted`. A first start's notice of
// the keys (`noticeDue`) comes from the icon, once, when it is there.
void RefreshMainTrayIcon(TrayIcon& icon, bool wanted, WindowId window, bool& noticeDue, Language language);

class TrayIcon {
public:
    // `design`: the record every add sends, apart from the window, which ensure() names.
    TrayIcon(Tray& tray, TrayIconRecord design) : tray_(tray), record_(std::move(design)) {}

    // The icon for this window: added until an add succeeds; a record for another window is
    // modified in place, and added again when the modify finds no icon.
    void ensure(WindowId window) {
        if (shown_ && window == record_.window) return;
        change(window);
    }
    // No icon: removed when it is there.
    void ensureRemoved() {
        if (shown_) remove();
    }
    // The program's own removal (quit, change of window style): always asks the shell, so no
    // icon is left behind whatever the shell did before; the next ensure() adds it again.
    void remove();
    // The shell's notification area was rebuilt (TaskbarCreated): the icon is gone.
    void shellRestarted() { shown_ = false; }

    // A balloon from the icon; nothing while the icon is not there. `file`: what a click on
    // the balloon shows in its folder; empty for a balloon that shows nothing.
    bool balloon(const std::string& title, const std::string& text, std::string file = {}) {
        if (!shown_ || !tray_.balloon(record_, title, text)) return false;
        balloonFile_ = std::move(file);
        return true;
    }
    // The file of the balloon shown last; empty when it named none.
    [[nodiscard]] const std::string& balloonFile() const { return balloonFile_; }

    // The tip from now on; the icon there shows it at once.
    void setTip(const std::string& tip) {
        if (tip == record_.tip) return;
        record_.tip = tip;
        if (shown_) (void)tray_.modify(record_);
    }

    [[nodiscard]] bool shown() const { return shown_; }
    [[nodiscard]] const TrayIconRecord& record() const { return record_; }

private:
    void change(WindowId window);

    Tray& tray_;
    TrayIconRecord record_;
    bool shown_ = false;
    std::string balloonFile_;
};

}  // namespace pixmerle
