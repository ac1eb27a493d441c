// LoadSettings and SaveSettings over the rows of every stored value (the groups' and the
// window's own); UpdateAutorun after them.
#include <iterator>
#include <memory>
#include <variant>

#include "app/settings_io.h"

#include "app/main_form.h"
#include "core/directory_part.h"
#include "core/product.h"
#include "i18n/language_check.h"
#include "i18n/text_table.h"
#include "settings/autorun.h"
#include "settings/setting.h"

namespace pixmerle {

namespace {

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// The log's line for a settings key that cannot be written; `lost` says what is not stored.
std::string unwritableKeyLine(const std::string& lost) {
    return std::string("Settings: the key HKEY_CURRENT_USER\\") + SettingsKeyPath + " cannot be written" + lost;
}

}  // namespace

SettingRows SettingsIo::settingRows() {
    TForm2& form = form_;
    // name, load position, save position, where the value lives
    SettingRows rows{
        {"LastSaveFormat", 8, 8, &form.SavePictureDialog1.filterIndex},
        // Read: its folder is where the save dialog opens, and it proposes "NoName" (also when
        // nothing is stored). Written: the last file name.
        {"LastSavePath", 9, 9,
         RuledValue{SettingKind::Text,
                    [&form](const std::optional<StoredSetting>& stored) {
                        if (stored) form.SavePictureDialog1.initialDir = DirectoryPart(std::get<std::string>(*stored));
                        form.SavePictureDialog1.fileName = "NoName";
                    },
                    [&form]() -> StoredSetting { return form.SavePictureDialog1.fileName; }}},
        // The window's place: applied only while "Restore window place" is checked, always written.
        {"Left", 42, 14,
         RuledValue{SettingKind::Integer,
                    [&form](const std::optional<StoredSetting>& stored) {
                        if (stored && form.mainSettings.restoresPlace()) form.setLeft(std::get<std::int32_t>(*stored));
                    },
                    [&form]() -> StoredSetting { return form.left(); }}},
        {"Top", 43, 15,
         RuledValue{SettingKind::Integer,
                    [&form](const std::optional<StoredSetting>& stored) {
                        if (stored && form.mainSettings.restoresPlace()) form.setTop(std::get<std::int32_t>(*stored));
                    },
                    [&form]() -> StoredSetting { return form.top(); }}},
    };
    for (SettingRows group : {form.mainSettings.settingRows(), form.priority.settingRows(), form.sound.settingRows(),
                              form.autosave.settingRows(), form.inscription.settingRows(), form.placement.settingRows(),
                              form.pipeline().settingRows(), form.hdrCapture.settingRows()})
        rows.insert(rows.end(), std::make_move_iterator(group.begin()), std::make_move_iterator(group.end()));
    return rows;
}

bool SettingsIo::LoadSettings() {
    TForm2& form = form_;
    const std::unique_ptr<RegistryKey> key =
        platform_.registry.open(RegistryRoot::CurrentUser, SettingsKeyPath, KeyAccess::Read);
    if (!key) {
        // First start (or a key that cannot be opened): defaults that depend on the system.
        GetDefaultWave(platform_.system, platform_.files, form.sound.waveFilePath);
        form.sound.soundMode = form.sound.waveFilePath.empty() ? 0 : 2;
        form.mainSettings.chooseLanguage(CheckRussianLanguage(platform_.system));
        // A capture is never replaced unless the user asks for it.
        form.autosave.setNoOverwrite(true);
        return false;
    }
    const SettingRows rows = settingRows();
    for (const Setting* row : InLoadOrder(rows)) LoadSetting(*row, key->query(row->name));
    // A transparent background shows on white, whatever colour was stored before it.
    form.inscription.CheckBox8Click();
    key->flush();
    return true;
}

void SettingsIo::TellSettingsNotSaved() {
    platform_.log.write(
        unwritableKeyLine("; the settings and the running number " + form_.autosave.number() + " are not stored"));
    if (settingsUnsavedReported_) return;
    settingsUnsavedReported_ = true;
    const Language language = form_.interfaceLanguage();
    platform_.dialogs.messageBox(
        std::string(i18n::TableText("TForm2", "SettingsNotSaved", i18n::Prop::BoxText, language)), product::Name,
        MessageIcon::Warning, MessageButtons::Ok);
}

void SettingsIo::CheckSettingsWritable() {
    // A missing key is a first start: the first save makes it.
    if (!platform_.registry.open(RegistryRoot::CurrentUser, SettingsKeyPath, KeyAccess::Read)) return;
    if (platform_.registry.open(RegistryRoot::CurrentUser, SettingsKeyPath, KeyAccess::Write)) return;
    TellSettingsNotSaved();
}

bool SettingsIo::SaveSettings(SaveFailure onFailure) {
    std::unique_ptr<RegistryKey> key =
        platform_.registry.open(RegistryRoot::CurrentUser, SettingsKeyPath, KeyAccess::Create);
    if (!key) {
        // Without a word the number would start again next time and overwrite its files: said
        // once per run, where a box may be shown; the close goes on.
        // At the end of the session nobody may be asked: the log keeps it, and the next start
        // says so (CheckSettingsWritable) if the key is still out of reach.
        if (onFailure == SaveFailure::Report)
            TellSettingsNotSaved();
        else
            platform_.log.write(unwritableKeyLine(" at the end of the session; the running number " +
                                                  form_.autosave.number() + " is not stored"));
        return true;
    }
    const SettingRows rows = settingRows();
    for (const Setting* row : InSaveOrder(rows)) {
        const SettingToWrite value = ValueToSave(*row);
        std::string failure;
        if (const auto* invalid = std::get_if<NotAnInteger>(&value)) {
            failure = quoted(invalid->text) + " is not a valid integer value";
        } else {
            const bool written = std::holds_alternative<std::uint32_t>(value)
                                     ? key->setDword(row->name, std::get<std::uint32_t>(value))
                                     : key->setString(row->name, std::get<std::string>(value));
            if (!written) failure = "Failed to set data for " + quoted(row->name);
        }
        // At the end of the session nobody may be asked: what cannot be written is left out.
        if (!failure.empty() && onFailure == SaveFailure::SkipValue) {
            platform_.log.write("Settings at the end of the session: " + failure);
            continue;
        }
        if (!failure.empty()) {
            // The rest is not written; the key is flushed and closed before the report.
            key->flush();
            key.reset();
            platform_.dialogs.messageBox(failure, product::Name, MessageIcon::Error, MessageButtons::Ok);
            return false;
        }
    }
    key->flush();
    return true;
}

void SettingsIo::UpdateAutorun(AutorunRefusal onRefusal) {
    MainSettingsGroup& mainSettings = form_.mainSettings;
    const bool enabled = mainSettings.autorunEnabled();
    if (enabled) mainSettings.enableAutorunScope();
    const AutorunOutcome outcome = pixmerle::UpdateAutorun(platform_.registry, platform_.system.modulePath(), enabled,
                                                           mainSettings.autorunScope());
    // A checked box that registered nothing is said once per run, not at every hide.
    if (!outcome.refused || onRefusal == AutorunRefusal::Silent || autorunRefusalTold_) return;
    autorunRefusalTold_ = true;
    const Language language = form_.interfaceLanguage();
    const bool allUsers = mainSettings.autorunScope() == 0;
    std::string text(i18n::TableText("TForm2", "AutorunRefused", i18n::Prop::BoxText, language, allUsers ? 0 : 1));
    // What still starts the program: the entry of the other scope was left where it was.
    if (outcome.keptUnderOtherRoot)
        text += "\r\n\r\n" + std::string(i18n::TableText("TForm2", "AutorunRefused", i18n::Prop::BoxText, language,
                                                         allUsers ? 2 : 3));
    platform_.dialogs.messageBox(text, product::Name, MessageIcon::Warning, MessageButtons::Ok);
}

}  // namespace pixmerle
