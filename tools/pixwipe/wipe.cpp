#include "tools/pixwipe/wipe.h"

#include "settings/autorun.h"
#include "settings/settings_store.h"

namespace pixmerle::pixwipe {

namespace {

constexpr const char* Caption = "Uninstall Pixmerle";
// The program's own key and autorun value, as it writes them.
constexpr const char* SettingsKey = SettingsKeyPath;
constexpr const char* RunKey = RunKeyPath;
constexpr const char* ValueName = AutorunValueName;
constexpr unsigned Ok = 0x0;
constexpr unsigned YesNo = 0x4;
constexpr unsigned Warning = 0x30;
constexpr unsigned Information = 0x40;
constexpr int Yes = 6;

struct Texts {
    const char* running;
    const char* noSettings;
    const char* question;
    const char* done;
    const char* notRemoved;
};

// Line breaks are single carriage returns; the blanks before them belong to the texts.
constexpr Texts English{
    "Before to start this utility, it is necessary to         \rclose program Pixmerle!",
    "It is the utility for removal of all settings\rof program Pixmerle from system registry   \rWindows. On your "
    "computer this program not was\rinstalled or settings are already removed.",
    "Remove all Settings of program Pixmerle   \rfrom system registry Windows?",
    "All settings is successfully removed.    ",
    "The settings of program Pixmerle could not be removed\rfrom system registry Windows. Check your access\rrights to "
    "the key HKEY_CURRENT_USER\\Software\\Pixmerle.",
};
constexpr Texts Russian{
    "Прежде чем запускать данную утилиту, необходимо         \rзакрыть программу Pixmerle!",
    "Эта утилита служит для удаления всех настроек\rпрограммы Pixmerle из системного реестра   \rWindows. На вашем "
    "компьютере программа установлена\rне была или настройки уже удаленны.",
    "Удалить все настройки программы Pixmerle   \rиз системного реестра Windows?",
    "Все настройки успешно удалены.    ",
    "Не удалось удалить настройки программы Pixmerle\rиз системного реестра Windows. Проверьте права\rдоступа к "
    "разделу HKEY_CURRENT_USER\\Software\\Pixmerle.",
};

void removeAutorunValue(Registry& registry, RegistryRoot root) {
    // Each root's key is closed before the next one is opened.
    const auto key = registry.open(root, RunKey, KeyAccess::Write);
    if (key && key->query(ValueName)) key->deleteValue(ValueName);
}

}  // namespace

void Run(WipeHost& host, Registry& registry) {
    const std::string language = host.defaultLanguageName();
    const Texts& texts = (language == "Русский" || language == "Russian") ? Russian : English;

    if (host.programRunning()) {
        host.messageBox(texts.running, Caption, Ok | Warning);
        return;
    }
    if (!registry.open(RegistryRoot::CurrentUser, "Software", KeyAccess::Read)) return;
    if (!registry.open(RegistryRoot::CurrentUser, SettingsKey, KeyAccess::Read)) {
        host.messageBox(texts.noSettings, Caption, Ok | Information);
        return;
    }
    if (host.messageBox(texts.question, Caption, YesNo | Information) != Yes) return;
    // A key that outlives its deletion (a sub-key the user may not delete) is reported, not
    // passed off as removed; the autorun values go either way, as the user asked.
    const bool removed = registry.deleteTree(RegistryRoot::CurrentUser, SettingsKey) ||
                         !registry.open(RegistryRoot::CurrentUser, SettingsKey, KeyAccess::Read);
    removeAutorunValue(registry, RegistryRoot::LocalMachine);
    removeAutorunValue(registry, RegistryRoot::CurrentUser);
    if (removed)
        host.messageBox(texts.done, Caption, Ok | Information);
    else
        host.messageBox(texts.notRemoved, Caption, Ok | Warning);
}

}  // namespace pixmerle::pixwipe
