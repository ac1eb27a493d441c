#include "tools/pixwipe/wipe.h"

#include <algorithm>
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

bool SilentRequested(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(), [](const std::string& arg) { return arg == "/S" || arg == "/s"; });
}

Outcome Run(WipeHost& host, Registry& registry, bool silent) {
    const Language language = LanguageOfName(host.defaultLanguageName());
    const std::string caption = text("Caption", language);
    const auto box = [&](std::string_view name, unsigned flags) {
        return silent ? Yes : host.messageBox(text(name, language), caption, flags);
    };

    if (host.programRunning()) {
        box("Running", Ok | Warning);
        return Outcome::ProgramRunning;
    }
    if (!registry.open(RegistryRoot::CurrentUser, "Software", KeyAccess::Read)) return Outcome::Removed;
    if (!registry.open(RegistryRoot::CurrentUser, SettingsKey, KeyAccess::Read)) {
        box("NoSettings", Ok | Information);
        return Outcome::Removed;
    }
    if (box("Question", YesNo | Information) != Yes) return Outcome::Declined;
    // A key that outlives its deletion (a sub-key the user may not delete) is reported, not
    // passed off as removed; the autorun values go either way, as the user asked.
    const bool removed = registry.deleteTree(RegistryRoot::CurrentUser, SettingsKey) ||
                         !registry.open(RegistryRoot::CurrentUser, SettingsKey, KeyAccess::Read);
    removeAutorunValue(registry, RegistryRoot::LocalMachine);
    removeAutorunValue(registry, RegistryRoot::CurrentUser);
    if (removed) {
        box("Done", Ok | Information);
        return Outcome::Removed;
    }
    box("NotRemoved", Ok | Warning);
    return Outcome::NotRemoved;
}

}  // namespace pixmerle::pixwipe
