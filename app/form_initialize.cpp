// Deferred initialisation: runs once, on the first poll tick.
#include "app/main_form.h"
#include "ui/colors.h"

namespace pixmerle {

namespace {
// The poll timer must run again however initialisation ends.
class EnableOnExit {
public:
    explicit EnableOnExit(ui::Timer& timer) : timer_(timer) {}
    ~EnableOnExit() { timer_.setEnabled(true); }
    EnableOnExit(const EnableOnExit&) = delete;
    EnableOnExit& operator=(const EnableOnExit&) = delete;

private:
    ui::Timer& timer_;
};
}  // namespace

void TForm2::FormInitialize() {
    EnableOnExit enableTimer(Timer1);
    setColor(ui::color::ButtonFace);
    firstTick_ = false;
    placement.Reset();
    centreOnScreen();
    LoadSettings();
    bringIntoReach();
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
    Timer1.setEnabled(true);
    CheckSettingsWritable();
    AskForPrintScreenKey();
}

}  // namespace pixmerle
