/*
 * Builds the settings group's controls with their starting values, keeps dependent controls in
 * step with those that govern them, and ties controls to stored settings. The constructor wires
 * the handlers whose effect stays inside the group; listen() adds those that act on the window.
 * The handlers capture this and settingRows() hands out pointers to the live controls, so the
 * group must stay at its address while either is in use.
 */
#include "app/main_settings_group.h"

#include "i18n/text_table.h"
#include "output/compression.h"

namespace pixmerle {

MainSettingsGroup::MainSettingsGroup(ui::Control* page)
    : GroupBox2(page, "GroupBox2", {4, 4, 499, 141}, " Main settings: ", ui::Kind::GroupBox),
      CheckBox3(&GroupBox2, "CheckBox3", {12, 20, 113, 17}, "Icon in system tray", true),
      CheckBox4(&GroupBox2, "CheckBox4", {12, 42, 161, 17}, "Restore window place", true),
      CheckBox9(&GroupBox2, "CheckBox9", {12, 65, 189, 17}, "To request confirmation before exit", true),
      CheckBox11(&GroupBox2, "CheckBox11", {12, 88, 181, 17}, "Execute after saving:"),
      ComboBox10(&GroupBox2, "ComboBox10", {212, 86, 273, 19},
                 {"Open directory with saved file", "Open saved file with default application",
                  "Open saved file with selected application"},
                 0),
      CheckBox2(&GroupBox2, "CheckBox2", {212, 20, 105, 17}, "Autorun program:", true),
      ComboBox3(&GroupBox2, "ComboBox3", {328, 18, 157, 19}, {"For all users", "Only for current user"}, 1),
      Label11(&GroupBox2, "Label11", {230, 45, 0, 13}, "Interface language:"),
      ComboBox8(&GroupBox2, "ComboBox8", {388, 42, 97, 19}, i18n::TableItems("TForm2", "ComboBox8", Language::English),
                0),
      CheckBox5(&GroupBox2, "CheckBox5", {212, 65, 141, 17}, "Stay on top main window"),
      Label13(&GroupBox2, "Label13", {20, 115, 0, 13}, "Compression/quality for formats JPEG and PNG:"),
      TrackBar1(&GroupBox2, "TrackBar1", {256, 113, 204, 21}, 0, 100, 75),
      Label12(&GroupBox2, "Label12", {460, 115, 25, 13}, QualityLabelText(75), false) {
    // No click has run yet, so the list's starting state is set here to match CheckBox11.
    ComboBox10.setEnabled(false);
    CheckBox2.onClick = [this] { CheckBox2Click(); };
    CheckBox11.onClick = [this] { CheckBox11Click(); };
    TrackBar1.onChange = [this] { TrackBar1Change(); };
}

// Off is nullopt because 0 is a real action (open the folder): callers must test for presence, not
// for a nonzero value.
std::optional<int> MainSettingsGroup::postSaveAction() const {
    if (!CheckBox11.checked()) return std::nullopt;
    return ComboBox10.itemIndex();
}

std::optional<Language> MainSettingsGroup::chosenLanguage() const {
    return i18n::LanguageOfIndex(ComboBox8.itemIndex());
}

void MainSettingsGroup::showLanguage(Language language) {
    ComboBox8.setItems(i18n::TableItems("TForm2", "ComboBox8", language));
    // Set after the items, so the index applies to the new list whatever replacing them did to the
    // selection.
    ComboBox8.setItemIndex(i18n::IndexOf(language));
}

void MainSettingsGroup::chooseLanguage(Language language) { ComboBox8.setItemIndex(i18n::IndexOf(language)); }

// None of these three is wired in the constructor, so nothing is overwritten; a second call
// replaces all three, with empty functions too.
void MainSettingsGroup::listen(Listeners listeners) {
    CheckBox5.onClick = std::move(listeners.stayOnTopChanged);
    CheckBox3.onClick = std::move(listeners.trayIconChanged);
    ComboBox8.onChange = std::move(listeners.languageChanged);
}

// Only enabling changes: autorunScope() reads the list's index even while it is disabled.
void MainSettingsGroup::CheckBox2Click() { ComboBox3.setEnabled(CheckBox2.checked()); }

void MainSettingsGroup::CheckBox11Click() { ComboBox10.setEnabled(CheckBox11.checked()); }

void MainSettingsGroup::TrackBar1Change() { Label12.setCaption(QualityLabelText(TrackBar1.position())); }

// Load and save positions are separate sequences. They agree up to 13, then part:
// ConfirmationOnClose saves at 35, where Language loads, so a position means nothing without its
// direction.
SettingRows MainSettingsGroup::settingRows() {
    // name, load position, save position, where the value lives
    return {
        {"Autorun", 1, 1, &CheckBox2},
        {"AutorunMode", 2, 2, &ComboBox3},
        {"StayOnTop", 10, 10, &CheckBox5},
        {"TrayIconEnabled", 11, 11, &CheckBox3},
        {"QualityJPEG", 12, 12, &TrackBar1},
        {"Coordinates", 13, 13, &CheckBox4},
        {"ConfirmationOnClose", 30, 35, &CheckBox9},
        {"Language", 35, 36, &ComboBox8},
        {"ExecuteAfterSaving", 40, 42, &CheckBox11},
        {"ExecuteMode", 41, 43, &ComboBox10},
    };
}

}  // namespace pixmerle
