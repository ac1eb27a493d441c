/*
 * Runs the settings group that chooses the notice sound and plays it. The controls hold the choice
 * being edited, while soundMode and waveFilePath hold the stored one: initialize copies stored to
 * page, KeepSoundChoice copies page to stored. Clicks on the check box or a mode button only
 * recompute what is enabled. Playing and browsing go through pointers that are null until connect
 * has run, so connect must come before either.
 */
#include "capture/sound_group.h"

#include <initializer_list>

#include "capture/sound.h"
#include "i18n/text_table.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"

namespace pixmerle {

SoundGroup::SoundGroup(ui::Control* page)
    : GroupBox5(page, "GroupBox5", {4, 224, 499, 118}, " Sound notices: ", ui::Kind::GroupBox),
      CheckBox6(&GroupBox5, "CheckBox6", {12, 18, 313, 17},
                "To include sound notices at successful creation of screenshot", true),
      BitBtn1(&GroupBox5, "BitBtn1", {408, 15, 81, 23}, "Test", ui::Kind::BitBtn),
      RadioButton1(&GroupBox5, "RadioButton1", {24, 40, 177, 17}, "Standard sound notice Windows", true),
      RadioButton2(&GroupBox5, "RadioButton2", {290, 40, 145, 17}, "Sound signal PC Speaker"),
      RadioButton3(&GroupBox5, "RadioButton3", {24, 62, 77, 17}, "WAVE file:"),
      Edit2(&GroupBox5, "Edit2", {120, 61, 273, 19}, {}, 255),
      Button11(&GroupBox5, "Button11", {400, 60, 89, 21}, "Browse..."),
      Label27(&GroupBox5, "Label27", {24, 86, 0, 13},
              "(if file has an wrong format, or incorrect path, will be set standart sound notice Windows)."),
      Label29(&GroupBox5, "Label29", {24, 100, 0, 13}) {
    // The handlers capture this, so the group must stay at the address where it was built.
    CheckBox6.onClick = [this] { UpdateEnabled(); };
    for (ui::RadioButton* mode : {&RadioButton1, &RadioButton2, &RadioButton3})
        mode->onClick = [this] { UpdateEnabled(); };
    UpdateEnabled();
}

// The numbers are those kept in soundMode, so changing their order would change the meaning of
// settings already stored.
int SoundGroup::chosenMode() const {
    if (RadioButton1.checked()) return 0;
    if (RadioButton2.checked()) return 1;
    if (RadioButton3.checked()) return 2;
    return -1;
}

void SoundGroup::chooseMode(int mode) {
    switch (mode) {
        case 0: RadioButton1.setChecked(true); break;
        case 1: RadioButton2.setChecked(true); break;
        case 2: RadioButton3.setChecked(true); break;
        default: break;
    }
}

void SoundGroup::EnableByCheckBox() {
    const bool on = CheckBox6.checked();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&BitBtn1, &RadioButton1, &RadioButton2, &RadioButton3,
                                                              &Edit2, &Button11, &Label27, &Label29})
        c->setEnabled(on);
}

void SoundGroup::EnableWaveRow() {
    // With the check box on and mode 0 chosen this gives false, so the path row is grey while Test
    // and the mode buttons stay usable.
    const bool on = CheckBox6.checked() && RadioButton3.checked();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Edit2, &Button11, &Label27, &Label29}) c->setEnabled(on);
}

void SoundGroup::UpdateEnabled() {
    // The order matters: the first call also switches the WAVE row on with the check box, and the
    // second then narrows it. Reversed, the row would be enabled in every mode.
    EnableByCheckBox();
    EnableWaveRow();
}

void SoundGroup::initialize() {
    // An empty stored path leaves the edit's present text alone.
    if (!waveFilePath.empty()) Edit2.setText(waveFilePath);
    chooseMode(soundMode);
    UpdateEnabled();
}

void GetDefaultWave(System& system, Files& files, std::string& path) {
    const std::string directory = system.windowsDirectory();
    if (directory.empty()) {
        path.clear();
        return;
    }
    // With C:\Windows as the directory, the candidate is C:\Windows\Media\chimes.wav.
    std::string candidate = directory + "\\Media\\chimes.wav";
    if (files.fileExists(candidate)) path = std::move(candidate);
}

void SoundGroup::connect(SoundPlayer& player, Files& files, Dialogs& dialogs, const ui::Form& owner,
                         InterfaceLanguage language) {
    // Only addresses are kept, so the player, files, dialogs and owner must outlive the group's
    // use of them.
    player_ = &player;
    files_ = &files;
    dialogs_ = &dialogs;
    owner_ = &owner;
    language_ = std::move(language);
    BitBtn1.onClick = [this] { Sound(); };
    Button11.onClick = [this] { Button11Click(); };
}

void SoundGroup::Sound() {
    switch (chosenMode()) {
        case 0: player_->messageBeep(); break;
        case 1:
            for (const Tone& tone : RisingSignal) player_->tone(tone.frequencyHz, tone.durationMs);
            break;
        case 2: {
            const std::string path = Edit2.text();
            // A file that exists but is no WAVE is left to the system's default sound.
            if (files_->fileExists(path))
                player_->playWave(path);
            else
                player_->messageBeep();
            break;
        }
        default: break;
    }
}

void SoundGroup::Button11Click() {
    FileDialog dialog;
    dialog.owner = owner_->handle();
    // The language is asked for at each browse, so the filter follows a change made since connect.
    dialog.filter = std::string(i18n::WaveFileFilter(language_()));
    dialog.filterIndex = 1;
    // A dialog that returns false leaves the path as it was; a chosen file reaches waveFilePath
    // only through KeepSoundChoice.
    if (dialogs_->openDialog(dialog)) Edit2.setText(dialog.fileName);
}

void SoundGroup::KeepSoundChoice() {
    // With no button chosen, chosenMode gives -1 and the earlier stored mode is kept, so -1 is
    // never stored from here.
    if (const int mode = chosenMode(); mode >= 0) soundMode = mode;
    waveFilePath = Edit2.text();
}

// The rows point into this object, so they are valid only while it lives.
SettingRows SoundGroup::settingRows() {
    // name, load position, save position, where the value lives
    return {
        {"AutosaveBeep", 4, 4, &CheckBox6},
        {"WAVEFilePath", 14, 16, &waveFilePath},
        {"SoundMode", 15, 17, &soundMode},
    };
}

}  // namespace pixmerle
