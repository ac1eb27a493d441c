#include "i18n/language_check.h"

#include "platform/system.h"

namespace pixmerle {

Language LanguageOfName(std::string_view defaultLanguageName) {
    // Names with anything around the bare word (a country in brackets) do not count.
    return defaultLanguageName == "Русский" || defaultLanguageName == "Russian" ? Language::Russian : Language::English;
}

Language CheckRussianLanguage(System& system) { return LanguageOfName(system.defaultLanguageName()); }

}  // namespace pixmerle
