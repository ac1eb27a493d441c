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
    // Step 3 (placement panel at 122,95) comes with the placement panel.
    centreOnScreen();
    insX = 15;
    insY = 15;
    LoadSettings();
    // Steps 7-13 (sound, autosave and priority enabling, stay on top) come with their groups.
    PriorityChange();
    SetSettingsLayout();
    // Step 16 (the language list's two entries) comes with the language list.
    SetLanguage();
    InscriptionEnabled();
    // Step 18 (the preview panel's font) comes with the inscription preview.
    TextPreviewUpdateFormat();
}

}  // namespace pixmerle
