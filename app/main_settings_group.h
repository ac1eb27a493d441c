#pragma once
// The " Main settings: " group of the settings page.
#include <functional>
#include <optional>

#include "core/language.h"
#include "settings/setting.h"
#include "ui/controls.h"

namespace pixmerle {

class MainSettingsGroup {
public:
    explicit MainSettingsGroup(ui::Control* page);

    ui::Panel GroupBox2;      // the group frame
    ui::CheckBox CheckBox3;   // "Icon in system tray"
    ui::CheckBox CheckBox4;   // "Restore window place"
    ui::CheckBox CheckBox9;   // "To request confirmation before exit"
    ui::CheckBox CheckBox11;  // "Execute after saving:"
    ui::ComboBox ComboBox10;  // post-save action: 0 folder, 1 file, 2 Open With
    ui::CheckBox CheckBox2;   // "Autorun program:"
    ui::ComboBox ComboBox3;   // autorun scope: 0 all users, 1 current user
    ui::Label Label11;        // "Interface language:"
    ui::ComboBox ComboBox8;   // interface language: 0 English, 1 Russian
    ui::CheckBox CheckBox5;   // "Stay on top main window"
    ui::Label Label13;        // "Compression/quality for formats JPEG and PNG:"
    ui::TrackBar TrackBar1;   // JPEG quality / PNG compression, 0..100
    ui::Label Label12;        // the track bar's position as "75%"

    // What the group asks for.
    [[nodiscard]] bool showsTrayIcon() const { return CheckBox3.checked(); }
    [[nodiscard]] bool restoresPlace() const { return CheckBox4.checked(); }
    [[nodiscard]] bool confirmsQuit() const { return CheckBox9.checked(); }
    [[nodiscard]] bool staysOnTop() const { return CheckBox5.checked(); }
    [[nodiscard]] int quality() const { return TrackBar1.position(); }  // JPEG quality / PNG compression
    // The action after each save (ComboBox10's index); none when "Execute after saving:" is off.
    [[nodiscard]] std::optional<int> postSaveAction() const;
    // The language list's choice; none when it has no selection.
    [[nodiscard]] std::optional<Language> chosenLanguage() const;
    // The interface language: the list's choice, English when it has none.
    [[nodiscard]] Language language() const { return chosenLanguage().value_or(Language::English); }
    // The list shows the two languages in `language` with it chosen.
    void showLanguage(Language language);
    // `language` chosen in the list as it stands (a first start's default).
    void chooseLanguage(Language language);
    // "Autorun program:" and its scope list (0 all users, 1 current user).
    [[nodiscard]] bool autorunEnabled() const { return CheckBox2.checked(); }
    [[nodiscard]] int autorunScope() const { return ComboBox3.itemIndex(); }
    void enableAutorunScope() { ComboBox3.setEnabled(true); }
    void setConfirmsQuit(bool confirms) { CheckBox9.setChecked(confirms); }

    // What the window does when these change: the window's stay-on-top, the tray icon's
    // presence, the interface language.
    struct Listeners {
        std::function<void()> stayOnTopChanged;
        std::function<void()> trayIconChanged;
        std::function<void()> languageChanged;
    };
    void listen(Listeners listeners);

    // The scope list follows "Autorun program:"; the registry waits for the next save.
    void CheckBox2Click();
    // The action list follows "Execute after saving:".
    void CheckBox11Click();
    void TrackBar1Change();
    // The stored settings this group holds (settings/setting.h).
    [[nodiscard]] SettingRows settingRows();
};

}  // namespace pixmerle
