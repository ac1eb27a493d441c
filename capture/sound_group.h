#pragma once
// The " Sound notices: " group of the settings page.
#include <functional>
#include <string>

#include "core/language.h"
#include "settings/setting.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace pixmerle {

class Dialogs;
class Files;
class SoundPlayer;
class System;

class SoundGroup {
public:
    explicit SoundGroup(ui::Control* page);

    ui::Panel GroupBox5;           // the group frame
    ui::CheckBox CheckBox6;        // "To include sound notices at successful creation of screenshot"
    ui::Button BitBtn1;            // "Test"
    ui::RadioButton RadioButton1;  // mode 0: "Standard sound notice Windows"
    ui::RadioButton RadioButton2;  // mode 1: "Sound signal PC Speaker"
    ui::RadioButton RadioButton3;  // mode 2: "WAVE file:"
    ui::Edit Edit2;                // WAVE file path
    ui::Button Button11;           // "Browse..." for the WAVE file
    ui::Label Label27;             // note under the path, first line
    ui::Label Label29;             // note, second line (empty in English)

    // Index of the chosen mode button, or -1 when none is chosen.
    [[nodiscard]] int chosenMode() const;
    // Chooses mode button 0..2; any other mode leaves the choice as it is.
    void chooseMode(int mode);
    // The whole group (Test, mode buttons, WAVE row) by the check box alone.
    void EnableByCheckBox();
    // The WAVE row by the check box and the "WAVE file:" choice together.
    void EnableWaveRow();
    // The enabling rule run on clicks: both of the above.
    void UpdateEnabled();
    // After the stored settings are loaded: their path and mode on the page, then the enabling.
    void initialize();
    // Whether a capture ends with the notice.
    [[nodiscard]] bool afterCapture() const { return CheckBox6.checked(); }

    // Wires Test and Browse to the system: the browse dialog belongs to `owner`; `language`
    // tells the interface language at the moment of use.
    void connect(SoundPlayer& player, Files& files, Dialogs& dialogs, const ui::Form& owner,
                 InterfaceLanguage language);
    // Plays the notice the page shows now, not the stored settings (Test, and after a capture
    // when CheckBox6 is checked).
    void Sound();
    // Browse for the WAVE file.
    void Button11Click();
    // The page's choice becomes the stored one (the close handler's step).
    void KeepSoundChoice();
    // The stored settings this group holds (settings/setting.h).
    [[nodiscard]] SettingRows settingRows();

    // Stored settings that live outside the controls.
    std::string waveFilePath;
    int soundMode = 0;

private:
    SoundPlayer* player_ = nullptr;
    Files* files_ = nullptr;
    Dialogs* dialogs_ = nullptr;
    const ui::Form* owner_ = nullptr;
    InterfaceLanguage language_;
};

// The default notice sound: the Windows directory + "\Media\chimes.wav" when that file
// exists; path unchanged otherwise, emptied when the directory is unknown.
void GetDefaultWave(System& system, Files& files, std::string& path);

}  // namespace pixmerle
