#include "tools/pixwipe/wipe.h"

#include <string_view>

#include "i18n/language_check.h"
#include "i18n/text_table.h"
#include "settings/autorun.h"
#include "settings/settings_store.h"

namespace pixmerle::pixwipe {

namespace {

// The program's own key and autorun value, as it writes them.
constexpr const char* SettingsKey = SettingsKeyPath;
constexpr const char* RunKey = RunKeyPath;
constexpr const char* ValueName = AutorunValueName;
constexpr unsigned Ok = 0x0;
constexpr unsigned YesNo = 0x4;
constexpr unsigned Warning = 0x30;
constexpr unsigned Information = 0x40;
constexpr int Yes = 6;

// One of the tool's texts (text table, form "pixwipe") in its language.
std::string text(std::string_view name, Language language) {
    return std::string(i18n::TableText("pixwipe", name, i18n::Prop::BoxText, language));
}

void removeAutorunValue(Registry& registry, RegistryRoot root) {
    // Each root's key is closed before the next one is opened.
    const auto key = registry.open(root, RunKey, KeyAccess::Write);
    if (key && key->query(ValueName)) key->deleteValue(ValueName);
}

}  // namespace

void Run(WipeHost& host, Registry& registry) {
    const Language language = LanguageOfName(host.defaultLanguageName());
    const std::string caption = text("Caption", language);

    if (host.programRunning()) {
        host.messageBox(text("Running", language), caption, Ok | Warning);
        return;
    }
    if (!registry.open(RegistryRoot::CurrentUser, "Software", KeyAccess::Read)) return;
    if (!registry.open(RegistryRoot::CurrentUser, SettingsKey, KeyAccess::Read)) {
        host.messageBox(text("NoSettings", language), caption, Ok | Information);
        return;
    }
    if (host.messageBox(text("Question", language), caption, YesNo | Information) != Yes) return;
    // A key that outlives its deletion (a sub-key the user may not delete) is reported, not
    // passed off as removed; the autorun values go either way, as the user asked.
    const bool removed = registry.deleteTree(RegistryRoot::CurrentUser, SettingsKey) ||
                         !registry.open(RegistryRoot::CurrentUser, SettingsKey, KeyAccess::Read);
    removeAutorunValue(registry, RegistryRoot::LocalMachine);
    removeAutorunValue(registry, RegistryRoot::CurrentUser);
    if (removed)
        host.messageBox(text("Done", language), caption, Ok | Information);
    else
        host.messageBox(text("NotRemoved", language), caption, Ok | Warning);
}

}  // namespace pixmerle::pixwipe
