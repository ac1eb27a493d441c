#include "i18n/language_check.h"

#include <string>

#include "platform/system.h"

namespace pixmerle {

bool CheckRussianLanguage(System& system) {
    // Names with anything around the bare word (a country in brackets) do not count.
    const std::string name = system.defaultLanguageName();
    return name == "Русский" || name == "Russian";
}

}  // namespace pixmerle
