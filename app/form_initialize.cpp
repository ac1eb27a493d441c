// Deferred initialisation: runs once, on the first poll tick.
#include "app/main_form.h"
#include "app/print_screen_notice.h"
#include "app/window_place.h"
#include "ui/colors.h"

namespace pixmerle {

namespace {
// The poll timer must run again however initialisation ends; until then nothing else starts it.
class EnableOnExit {
public:
    EnableOnExit(ui::Timer& timer, bool& initializing) : timer_(timer), initializing_(initializing) {
        initializing_ = true;
    }
    ~EnableOnExit() { enable(); }
    EnableOnExit(const EnableOnExit&) = delete;
    EnableOnExit& operator=(const EnableOnExit&) = delete;
    void enable() {
        initializing_ = false;
        timer_.setEnabled(true);
    }

private:
    ui::Timer& timer_;
    bool& initializing_;
};
}  // namespace

void TForm2::FormInitialize() {
    EnableOnExit enableTimer(Timer1, initializing_);
    setColor(ui::color::ButtonFace);
    firstTick_ = false;
    placement.Reset();
    CentreOnScreen(*this, platform_.screen);
    // No key at start: the keys are shown once the icon is there.
    firstStartNoticeDue_ = !settings_.LoadSettings();
    BringIntoReach(*this, platform_.screen);
    sound.initialize();
    placement.ShowCommittedOffsets();
    priority.initialize();
    autosave.initialize();
    setStayOnTop(mainSettings.staysOnTop());
    SetSettingsLayout();
    // A stored language other than 0 or 1 leaves no selection: the interface is English then.
    mainSettings.showLanguage(interfaceLanguage());
    SetLanguage();
    inscription.initialize();
    // The program already works (ticks, tray icon, captures) while the question is open.
    enableTimer.enable();
    settings_.CheckSettingsWritable();
    AskForPrintScreenKey(platform_, interfaceLanguage());
}

}  // namespace pixmerle
