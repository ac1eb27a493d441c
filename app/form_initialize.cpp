// Deferred initialisation: runs once, on the first poll tick.
#include "app/main_form.h"
#include "i18n/text_table.h"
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
    if (!sound.waveFilePath.empty()) sound.Edit2.setText(sound.waveFilePath);
    sound.chooseMode(sound.soundMode);
    placement.ShowCommittedOffsets();
    if (!priority.RadioButton4.checked()) priority.RadioButton5.setChecked(true);
    sound.EnableByCheckBox();
    autosave.UpdateEnabled();
    setStayOnTop(mainSettings.CheckBox5.checked());
    sound.EnableWaveRow();
    priority.UpdateEnabled();
    priority.PriorityChange();
    SetSettingsLayout();
    // A stored language other than 0 or 1 leaves no selection: the interface is English then.
    const Language language = interfaceLanguage();
    mainSettings.ComboBox8.setItems(i18n::TableItems("TForm2", "ComboBox8", language));
    mainSettings.ComboBox8.setItemIndex(i18n::IndexOf(language));
    SetLanguage();
    inscription.InscriptionEnabled();
    inscription.ApplyPreviewFont();
    inscription.TextPreviewUpdateFormat();
    // The program already works (ticks, tray icon, captures) while the question is open.
    Timer1.setEnabled(true);
    AskForPrintScreenKey();
}

}  // namespace pixmerle
