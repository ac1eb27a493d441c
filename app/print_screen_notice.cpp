// The start-up question about Print Screen: current Windows opens its own snipping tool on the
// key, so both programs would react to every press.
#include "app/print_screen_notice.h"

#include "core/product.h"
#include "i18n/text_table.h"
#include "settings/settings_store.h"

namespace pixmerle {

namespace {

constexpr const char* KeyboardKeyPath = "Control Panel\\Keyboard";
constexpr const char* SnippingValue = "PrintScreenKeyForSnippingEnabled";
constexpr const char* NoticeValue = "PrintScreenNotice";
// Windows 11 (build 22000 on) gives the key to the snipping tool unless told otherwise.
constexpr unsigned FirstSnippingDefaultBuild = 22000;

// A REG_DWORD's number; none for a missing value or one of another type.
std::optional<std::int32_t> dwordOf(const std::optional<RegistryValue>& value) {
    const auto stored = value ? DecodeSetting(SettingKind::Integer, *value) : std::nullopt;
    return stored ? std::optional(std::get<std::int32_t>(*stored)) : std::nullopt;
}

std::optional<std::int32_t> storedDword(Registry& registry, const char* path, const char* name) {
    const auto key = registry.open(RegistryRoot::CurrentUser, path, KeyAccess::Read);
    return key ? dwordOf(key->query(name)) : std::nullopt;
}

// Whether the system's snipping tool takes Print Screen: the value when it is a number; when it
// is missing, the system's default (on from Windows 11); a value of another type means off.
bool snippingTakesTheKey(Registry& registry, unsigned windowsBuild) {
    const auto key = registry.open(RegistryRoot::CurrentUser, KeyboardKeyPath, KeyAccess::Read);
    const std::optional<RegistryValue> value = key ? key->query(SnippingValue) : std::nullopt;
    if (!value) return windowsBuild >= FirstSnippingDefaultBuild;
    const auto number = dwordOf(value);
    return number && *number != 0;
}

}  // namespace

void AskForPrintScreenKey(Platform& platform, Language language) {
    if (!snippingTakesTheKey(platform.registry, platform.system.windowsBuild())) return;
    if (storedDword(platform.registry, SettingsKeyPath, NoticeValue) == 0) return;

    const auto text = [language](std::string_view entry, int part) {
        return std::string(i18n::TableText("TForm2", entry, i18n::Prop::BoxText, language, part));
    };
    CheckBoxQuestion question{text("PrintScreenQuestion", 0),
                              product::Name,
                              text("PrintScreenQuestion", 1),
                              text("BoxButtons", 0),
                              text("BoxButtons", 1),
                              MessageIcon::Question,
                              false};
    const int result = platform.dialogs.askWithCheckBox(question);
    if (result == answer::Yes) {
        // Only the existing key is written to (the value itself is missing where the system's
        // default is on); no key is created there.
        if (const auto key = platform.registry.open(RegistryRoot::CurrentUser, KeyboardKeyPath, KeyAccess::Write))
            key->setDword(SnippingValue, 0);
        return;
    }
    // No, or the box closed otherwise: "Do not ask again" still holds when it was checked.
    if (question.checked)
        if (const auto key = platform.registry.open(RegistryRoot::CurrentUser, SettingsKeyPath, KeyAccess::Create))
            key->setDword(NoticeValue, 0);
}

}  // namespace pixmerle
