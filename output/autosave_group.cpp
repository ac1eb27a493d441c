/*
 * Builds the autosave controls of the options page, keeps their enabled state in step with the
 * choices, and turns their contents into the settings of one capture. The constructor wires the
 * events to the handlers; until connect supplies the dialogs, the key filters work without a beep
 * and the folder button does nothing. The choices live in the controls themselves, so settings,
 * the number handling and settingRows all work on the same fields.
 */
#include "output/autosave_group.h"

#include <initializer_list>

#include "i18n/text_table.h"
#include "output/image_formats.h"
#include "output/naming.h"
#include "platform/dialogs.h"

namespace pixmerle {

// GroupBox1 is declared first in the class and so built first; the other controls take its address
// as their parent.
AutosaveGroup::AutosaveGroup(ui::Control* page)
    : GroupBox1(page, "GroupBox1", {4, 4, 499, 145}, " Autosave mode: ", ui::Kind::GroupBox),
      CheckBox1(&GroupBox1, "CheckBox1", {12, 18, 137, 17}, "Autosave mode enabled"),
      Label5(&GroupBox1, "Label5", {153, 19, 0, 13}, "(this mode is especially convenient for games"),
      CheckBox10(&GroupBox1, "CheckBox10", {12, 39, 137, 17}, "Not rewrite existing files"),
      Label7(&GroupBox1, "Label7", {150, 40, 0, 13}, "(name will be is changed automatically)"),
      Label2(&GroupBox1, "Label2", {24, 66, 0, 13}, "Directory:"),
      Edit1(&GroupBox1, "Edit1", {88, 63, 301, 19}, "C:\\Screenshots", MaxBasePathLength),
      Button4(&GroupBox1, "Button4", {399, 62, 89, 21}, "Browse..."),
      Label3(&GroupBox1, "Label3", {24, 91, 0, 13}, "Filename:"),
      ComboBox2(&GroupBox1, "ComboBox2", {88, 88, 169, 19}, {"DD,MM,YY(HH-MM-SS)", "HH-MM-SS(DD,MM,YY)", "Text-Number"},
                2),
      Label4(&GroupBox1, "Label4", {276, 91, 0, 13}, "Format:"),
      ComboBox1(&GroupBox1, "ComboBox1", {320, 88, 169, 19}, FormatListItems(), 0),
      Label6(&GroupBox1, "Label6", {24, 117, 0, 13}, "Text:"),
      Edit4(&GroupBox1, "Edit4", {88, 114, 233, 19}, "Screenshot-", 35),
      Label9(&GroupBox1, "Label9", {352, 117, 0, 13}, "Number:"),
      Edit5(&GroupBox1, "Edit5", {400, 114, 89, 19}, "0", 9) {
    Edit5.setRightAligned(true);
    Edit5.setHint("After creation of s\u0441reenshot, number will increase automatically.");
    UpdateEnabled();
    // The handlers hold this object's address, so the group must stay where it was built.
    CheckBox1.onClick = [this] { CheckBox1Click(); };
    CheckBox10.onClick = [this] { CheckBox1Click(); };
    ComboBox2.onChange = [this] { ComboBox2Change(); };
    Edit4.onKeyPress = [this](char& key) { Edit4KeyPress(key); };
    Edit5.onKeyPress = [this](char& key) { Edit5KeyPress(key); };
    Edit5.onChange = [this] { Edit5Change(); };
    Button4.onClick = [this] { Button4Click(); };
}

void AutosaveGroup::connect(Dialogs& dialogs, InterfaceLanguage language) {
    dialogs_ = &dialogs;
    language_ = std::move(language);
}

void AutosaveGroup::ComboBox2Change() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label6, &Edit4, &Label9, &Edit5})
        c->setEnabled(numbersNames());
}

void AutosaveGroup::Edit4KeyPress(char& key) {
    if (TextKeyAllowed(key)) return;
    key = 0;
    if (dialogs_ != nullptr) dialogs_->beep();
}

void AutosaveGroup::Edit5KeyPress(char& key) {
    if (NumberKeyAllowed(key)) return;
    key = 0;
    if (dialogs_ != nullptr) dialogs_->beep();
}

void AutosaveGroup::Edit5Change() {
    // If setText fires onChange again, the second pass finds "0" and stops.
    if (Edit5.text().empty()) Edit5.setText("0");
}

void AutosaveGroup::Button4Click() {
    if (dialogs_ == nullptr) return;
    const Language language = language_ ? language_() : Language::English;
    const std::string title(i18n::TableText("TForm2", "DirectoryBrowser", i18n::Prop::BoxText, language));
    // With no folder returned, the directory text stays as it was.
    if (auto folder = dialogs_->browseForFolder(title)) Edit1.setText(std::move(*folder));
}

// Compares a list position, so the order of the ComboBox2 items must match the name format
// constants.
bool AutosaveGroup::numbersNames() const { return ComboBox2.itemIndex() == NameTextNumber; }

void AutosaveGroup::giveNumberBack(const std::string& advanced, const std::string& previous) {
    // With 7 advanced to 8, a failure puts 7 back only while the field shows 8; once a later
    // capture made it 9, it stays 9. An empty `advanced` means no number was taken.
    if (!advanced.empty() && Edit5.text() == advanced) Edit5.setText(previous);
}

// The new number is computed before setText runs, so a throw leaves the field untouched. The wrap
// after nine digits keeps it within the field's limit.
void AutosaveGroup::AdvanceNumber() { Edit5.setText(AdvancedNumber(Edit5.text())); }

void AutosaveGroup::UpdateEnabled() {
    const bool on = enabled();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&CheckBox10, &Label7, &Label2, &Edit1, &Button4, &Label3,
                                                              &ComboBox2, &Label4, &ComboBox1})
        c->setEnabled(on);
    const bool textNumber = on && numbersNames();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label6, &Edit4, &Label9, &Edit5})
        c->setEnabled(textNumber);
}

// The texts are copies, but the record is a pointer into this group, which must outlive every save
// using these settings.
AutosaveSettings AutosaveGroup::settings(int trackBarPosition) {
    return {.directory = Edit1.text(),
            .nameFormat = ComboBox2.itemIndex(),
            .text = Edit4.text(),
            .number = Edit5.text(),
            .noOverwrite = CheckBox10.checked(),
            .fileFormat = ComboBox1.itemIndex(),
            .trackBarPosition = trackBarPosition,
            .writtenThisRun = &writtenThisRun_};
}

SettingRows AutosaveGroup::settingRows() {
    // name, load position, save position, where the value lives
    return {
        {"AutosaveEnabled", 3, 3, &CheckBox1},
        {"AutosaveDir", 5, 5, &Edit1},
        {"FileNameFormat", 6, 6, &ComboBox2},
        {"GraphicsFormat", 7, 7, &ComboBox1},
        {"Name", 37, 40, &Edit4},
        {"ScreenshotNumber", 38, 39, NumberField{&Edit5}},
        {"Rename", 39, 41, &CheckBox10},
    };
}

}  // namespace pixmerle
