#pragma once
// The " Autosave mode: " group of the additional options page.
#include <functional>

#include "core/language.h"
#include "output/autosave.h"
#include "settings/setting.h"
#include "ui/controls.h"

namespace pixmerle {

class Dialogs;

class AutosaveGroup {
public:
    explicit AutosaveGroup(ui::Control* page);

    ui::Panel GroupBox1;      // the group frame
    ui::CheckBox CheckBox1;   // "Autosave mode enabled"
    ui::Label Label5;         // "(this mode is especially convenient for games"
    ui::CheckBox CheckBox10;  // "Not rewrite existing files"
    ui::Label Label7;         // "(name will be is changed automatically)"
    ui::Label Label2;         // "Directory:"
    ui::Edit Edit1;           // autosave directory, as long as a base path may be
    ui::Button Button4;       // "Browse..." for the directory
    ui::Label Label3;         // "Filename:"
    ui::ComboBox ComboBox2;   // file name format: 0 date first, 1 time first, 2 Text-Number
    ui::Label Label4;         // "Format:"
    ui::ComboBox ComboBox1;   // file format: a row of output/image_formats.h
    ui::Label Label6;         // "Text:"
    ui::Edit Edit4;           // text of Text-Number names, at most 35 characters
    ui::Label Label9;         // "Number:"
    ui::Edit Edit5;           // number of Text-Number names, at most 9 characters

    // The group's enabling rule: everything by "Autosave mode enabled", the text and
    // number rows only with "Text-Number" chosen as well.
    void UpdateEnabled();
    // After the stored settings are loaded: the enabling.
    void initialize() { UpdateEnabled(); }
    // "Not rewrite existing files" (a first start's default: checked).
    void setNoOverwrite(bool on) { CheckBox10.setChecked(on); }

    // What the group asks for.
    [[nodiscard]] bool enabled() const { return CheckBox1.checked(); }
    [[nodiscard]] bool numbersNames() const;  // "Text-Number" names, which advance the number
    [[nodiscard]] std::string number() const { return Edit5.text(); }
    [[nodiscard]] std::string folder() const { return Edit1.text(); }
    // A failed autosave gives its number back, unless a later capture has taken one since
    // (the field no longer shows `advanced`).
    void giveNumberBack(const std::string& advanced, const std::string& previous);

    // Wires the handlers that ask the system (beep, folder browser); `language` tells the
    // interface language at the moment of use.
    void connect(Dialogs& dialogs, InterfaceLanguage language);

    // Click handler of CheckBox1 and CheckBox10.
    void CheckBox1Click() { UpdateEnabled(); }
    // The text and number rows follow "Text-Number", whatever the autosave box says.
    void ComboBox2Change();
    // Key filters: a refused character is dropped (key set to 0) with a beep.
    void Edit4KeyPress(char& key);
    void Edit5KeyPress(char& key);
    // An emptied number field shows "0" at once.
    void Edit5Change();
    // The folder browser; a chosen folder becomes the directory text.
    void Button4Click();
    // What the group holds now, for an autosave at the slider's `trackBarPosition`.
    // The settings carry the record of the files this run wrote, which the autosave extends.
    [[nodiscard]] AutosaveSettings settings(int trackBarPosition);
    // The running number one up, from 999999999 back to "0". Throws NumberConversionError
    // when the field holds no decimal integer (the field keeps its text then).
    void AdvanceNumber();
    // The stored settings this group holds (settings/setting.h).
    [[nodiscard]] SettingRows settingRows();

private:
    WrittenFiles writtenThisRun_;
    Dialogs* dialogs_ = nullptr;
    InterfaceLanguage language_;
};

}  // namespace pixmerle
