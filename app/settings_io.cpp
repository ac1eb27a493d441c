// LoadSettings and SaveSettings: one table binds every stored value to its control or variable;
// UpdateAutorun after them.
#include <algorithm>
#include <memory>
#include <string_view>
#include <variant>

#include "app/main_form.h"
#include "i18n/language_check.h"
#include "i18n/text_table.h"
#include "settings/autorun.h"
#include "settings/settings_store.h"
#include "ui/colors.h"

namespace pixmerle {

namespace {

// Where a value lives. Plain pointers are controls or variables; the structs carry a rule.
struct ColorSwatch {
    ui::Control* swatch;
};
struct NumberField {  // an integer shown as decimal text
    ui::Edit* edit;
};
struct WindowEdge {  // "Left"/"Top": applied only while "Restore window place" is checked
    TForm2* form;
    bool top;
};
struct SavePath {  // read: directory part becomes the initial folder; written: the file name
    SavePictureDialogState* dialog;
};
using Slot = std::variant<ui::CheckBox*, ui::RadioButton*, ui::ComboBox*, ui::Edit*, ui::TrackBar*, int*, std::string*,
                          bool*, ColorSwatch, NumberField, WindowEdge, SavePath>;

// Where each value of the settings table lives, in the table's order.
struct Row {
    const char* name;
    Slot (*slot)(TForm2&);
};

constexpr Row Rows[] = {
    {"Autorun", [](TForm2& f) -> Slot { return &f.mainSettings.CheckBox2; }},
    {"AutorunMode", [](TForm2& f) -> Slot { return &f.mainSettings.ComboBox3; }},
    {"AutosaveEnabled", [](TForm2& f) -> Slot { return &f.autosave.CheckBox1; }},
    {"AutosaveBeep", [](TForm2& f) -> Slot { return &f.sound.CheckBox6; }},
    {"AutosaveDir", [](TForm2& f) -> Slot { return &f.autosave.Edit1; }},
    {"FileNameFormat", [](TForm2& f) -> Slot { return &f.autosave.ComboBox2; }},
    {"GraphicsFormat", [](TForm2& f) -> Slot { return &f.autosave.ComboBox1; }},
    {"LastSaveFormat", [](TForm2& f) -> Slot { return &f.SavePictureDialog1.filterIndex; }},
    {"LastSavePath", [](TForm2& f) -> Slot { return SavePath{&f.SavePictureDialog1}; }},
    {"StayOnTop", [](TForm2& f) -> Slot { return &f.mainSettings.CheckBox5; }},
    {"TrayIconEnabled", [](TForm2& f) -> Slot { return &f.mainSettings.CheckBox3; }},
    {"QualityJPEG", [](TForm2& f) -> Slot { return &f.mainSettings.TrackBar1; }},
    {"Coordinates", [](TForm2& f) -> Slot { return &f.mainSettings.CheckBox4; }},
    {"WAVEFilePath", [](TForm2& f) -> Slot { return &f.sound.waveFilePath; }},
    {"SoundMode", [](TForm2& f) -> Slot { return &f.sound.soundMode; }},
    {"InscriptionEnabled", [](TForm2& f) -> Slot { return &f.inscription.CheckBox7; }},
    {"EnableDateTime", [](TForm2& f) -> Slot { return &f.inscription.CheckBox13; }},
    {"DateTimeFormat", [](TForm2& f) -> Slot { return &f.inscription.ComboBox4; }},
    {"InscriptionText", [](TForm2& f) -> Slot { return &f.inscription.Edit3; }},
    {"InscriptionFontName", [](TForm2& f) -> Slot { return &f.inscription.ComboBox6; }},
    {"InscriptionFontSize", [](TForm2& f) -> Slot { return &f.inscription.ComboBox7; }},
    {"InscriptionFontColor", [](TForm2& f) -> Slot { return ColorSwatch{&f.inscription.Panel6}; }},
    {"InscriptionBackGroundColor", [](TForm2& f) -> Slot { return ColorSwatch{&f.inscription.Panel7}; }},
    {"InscriptionTransporent", [](TForm2& f) -> Slot { return &f.inscription.CheckBox8; }},
    {"InscriptionCoordinates", [](TForm2& f) -> Slot { return &f.placement.ComboBox5; }},
    {"InscriptionStyleBold", [](TForm2& f) -> Slot { return &f.inscription.C00; }},
    {"InscriptionStyleItalic", [](TForm2& f) -> Slot { return &f.inscription.C01; }},
    {"InscriptionStyleUnderline", [](TForm2& f) -> Slot { return &f.inscription.C02; }},
    {"InscriptionStyleBoldStrikeOut", [](TForm2& f) -> Slot { return &f.inscription.C03; }},
    {"ConfirmationOnClose", [](TForm2& f) -> Slot { return &f.mainSettings.CheckBox9; }},
    {"InsX", [](TForm2& f) -> Slot { return &f.placement.insX; }},
    {"InsY", [](TForm2& f) -> Slot { return &f.placement.insY; }},
    {"PriorityChange", [](TForm2& f) -> Slot { return &f.priority.CheckBox18; }},
    {"PriorityClass", [](TForm2& f) -> Slot { return &f.priority.ComboBox9; }},
    {"Language", [](TForm2& f) -> Slot { return &f.mainSettings.ComboBox8; }},
    {"PriorityAutoChange", [](TForm2& f) -> Slot { return &f.priority.RadioButton4; }},
    {"Name", [](TForm2& f) -> Slot { return &f.autosave.Edit4; }},
    {"ScreenshotNumber", [](TForm2& f) -> Slot { return NumberField{&f.autosave.Edit5}; }},
    {"Rename", [](TForm2& f) -> Slot { return &f.autosave.CheckBox10; }},
    {"ExecuteAfterSaving", [](TForm2& f) -> Slot { return &f.mainSettings.CheckBox11; }},
    {"ExecuteMode", [](TForm2& f) -> Slot { return &f.mainSettings.ComboBox10; }},
    {"Left",
     [](TForm2& f) -> Slot {
         return WindowEdge{&f, false};
     }},
    {"Top",
     [](TForm2& f) -> Slot {
         return WindowEdge{&f, true};
     }},
    {"CopyToClipboard", [](TForm2& f) -> Slot { return &f.copyToClipboard; }},
    {"CaptureNotice", [](TForm2& f) -> Slot { return &f.captureNotice; }},
};
static_assert(std::size(Rows) == SettingCount);
constexpr bool rowsFollowTheTable() {
    for (std::size_t i = 0; i < SettingCount; ++i)
        if (std::string_view(Rows[i].name) != Settings[i].name) return false;
    return true;
}
static_assert(rowsFollowTheTable());

// Colours are 24-bit values; stray high bits would read as system colours.
constexpr std::int32_t RgbMask = 0xFFFFFF;

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

void apply(const Slot& slot, const StoredSetting& stored) {
    const auto number = [&stored] { return std::get<std::int32_t>(stored); };
    const auto text = [&stored] { return std::get<std::string>(stored); };
    std::visit(Overloaded{
                   [&](ui::CheckBox* box) { box->setChecked(number() != 0); },
                   [&](ui::RadioButton* option) { option->setChecked(number() != 0); },
                   [&](ui::ComboBox* list) { list->setItemIndex(number()); },
                   [&](ui::Edit* edit) { edit->setText(text()); },
                   [&](ui::TrackBar* bar) { bar->setPosition(number()); },
                   [&](int* variable) { *variable = number(); },
                   [&](std::string* variable) { *variable = text(); },
                   [&](bool* flag) { *flag = number() != 0; },
                   [&](ColorSwatch c) { c.swatch->setColor(number() & RgbMask); },
                   [&](NumberField n) { n.edit->setText(std::to_string(number())); },
                   [&](WindowEdge e) {
                       if (!e.form->mainSettings.CheckBox4.checked()) return;
                       if (e.top)
                           e.form->setTop(number());
                       else
                           e.form->setLeft(number());
                   },
                   [&](SavePath p) { p.dialog->initialDir = DirectoryPart(text()); },
               },
               slot);
}

// The value to write: a DWORD or a text; none when the number field holds no integer.
using Written = std::variant<std::uint32_t, std::string>;

std::optional<Written> read(const Slot& slot) {
    const auto dword = [](auto v) -> std::optional<Written> { return Written{static_cast<std::uint32_t>(v)}; };
    return std::visit(Overloaded{
                          [&](ui::CheckBox* box) { return dword(box->checked() ? 1 : 0); },
                          [&](ui::RadioButton* option) { return dword(option->checked() ? 1 : 0); },
                          [&](ui::ComboBox* list) { return dword(list->itemIndex()); },
                          [&](ui::Edit* edit) -> std::optional<Written> { return Written{edit->text()}; },
                          [&](ui::TrackBar* bar) { return dword(bar->position()); },
                          [&](int* variable) { return dword(*variable); },
                          [&](std::string* variable) -> std::optional<Written> { return Written{*variable}; },
                          [&](bool* flag) { return dword(*flag ? 1 : 0); },
                          [&](ColorSwatch c) { return dword(c.swatch->color() & RgbMask); },
                          [&](NumberField n) -> std::optional<Written> {
                              const auto value = ParseInteger(n.edit->text());
                              if (!value) return std::nullopt;
                              return Written{static_cast<std::uint32_t>(*value)};
                          },
                          [&](WindowEdge e) { return dword(e.top ? e.form->top() : e.form->left()); },
                          [&](SavePath p) -> std::optional<Written> { return Written{p.dialog->fileName}; },
                      },
                      slot);
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

void TForm2::LoadSettings() {
    const std::unique_ptr<RegistryKey> key =
        platform_.registry.open(RegistryRoot::CurrentUser, SettingsKeyPath, KeyAccess::Read);
    if (!key) {
        // First start (or a key that cannot be opened): defaults that depend on the system.
        GetDefaultWave(platform_.system, platform_.files, sound.waveFilePath);
        sound.soundMode = sound.waveFilePath.empty() ? 0 : 2;
        mainSettings.ComboBox8.setItemIndex(i18n::IndexOf(CheckRussianLanguage(platform_.system)));
        // A capture is never replaced unless the user asks for it.
        autosave.CheckBox10.setChecked(true);
        firstStartNoticeDue_ = true;  // once the icon is there
        return;
    }
    for (std::size_t i = 0; i < SettingCount; ++i) {
        const SettingInfo& info = Settings[i];
        const Slot slot = Rows[i].slot(*this);
        if (const auto value = key->query(info.name))
            if (const auto stored = DecodeSetting(info.kind, *value)) apply(slot, *stored);
        if (const auto* path = std::get_if<SavePath>(&slot)) path->dialog->fileName = "NoName";
    }
    // A transparent background shows on white, whatever colour was stored before it.
    if (inscription.CheckBox8.checked()) inscription.Panel7.setColor(ui::color::White);
    key->flush();
}

bool TForm2::SaveSettings(SaveFailure onFailure) {
    std::unique_ptr<RegistryKey> key =
        platform_.registry.open(RegistryRoot::CurrentUser, SettingsKeyPath, KeyAccess::Create);
    if (!key) {
        // Without a word the number would start again next time and overwrite its files: said
        // once per run, where a box may be shown; the close goes on.
        if (onFailure == SaveFailure::Report && !settingsUnsavedReported_) {
            settingsUnsavedReported_ = true;
            const Language language = interfaceLanguage();
            platform_.dialogs.messageBox(
                std::string(i18n::TableText("TForm2", "SettingsNotSaved", i18n::Prop::BoxText, language)),
                ApplicationTitle, MessageIcon::Warning, MessageButtons::Ok);
        }
        return true;
    }
    std::array<std::size_t, SettingCount> saveOrder{};
    for (std::size_t i = 0; i < SettingCount; ++i)
        saveOrder[static_cast<std::size_t>(Settings[i].savePosition - 1)] = i;
    for (const std::size_t i : saveOrder) {
        const SettingInfo& info = Settings[i];
        const Slot slot = Rows[i].slot(*this);
        const auto value = read(slot);
        std::string failure;
        if (!value) {
            failure = quoted(std::get<NumberField>(slot).edit->text()) + " is not a valid integer value";
        } else {
            const bool written = std::visit(Overloaded{
                                                [&](std::uint32_t v) { return key->setDword(info.name, v); },
                                                [&](const std::string& v) { return key->setString(info.name, v); },
                                            },
                                            *value);
            if (!written) failure = "Failed to set data for " + quoted(info.name);
        }
        // At the end of the session nobody may be asked: what cannot be written is left out.
        if (!failure.empty() && onFailure == SaveFailure::SkipValue) continue;
        if (!failure.empty()) {
            // The rest is not written; the key is flushed and closed before the report.
            key->flush();
            key.reset();
            platform_.dialogs.messageBox(failure, ApplicationTitle, MessageIcon::Error, MessageButtons::Ok);
            return false;
        }
    }
    key->flush();
    return true;
}

void TForm2::UpdateAutorun(AutorunRefusal onRefusal) {
    const bool enabled = mainSettings.CheckBox2.checked();
    if (enabled) mainSettings.ComboBox3.setEnabled(true);
    const bool registered = pixmerle::UpdateAutorun(platform_.registry, platform_.system.modulePath(), enabled,
                                                    mainSettings.ComboBox3.itemIndex());
    // A checked box that registered nothing is said once per run, not at every hide.
    if (registered || onRefusal == AutorunRefusal::Silent || autorunRefusalTold_) return;
    autorunRefusalTold_ = true;
    const Language language = interfaceLanguage();
    const bool allUsers = mainSettings.ComboBox3.itemIndex() == 0;
    platform_.dialogs.messageBox(
        std::string(i18n::TableText("TForm2", "AutorunRefused", i18n::Prop::BoxText, language, allUsers ? 0 : 1)),
        ApplicationTitle, MessageIcon::Warning, MessageButtons::Ok);
}

}  // namespace pixmerle
