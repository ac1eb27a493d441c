#pragma once
// The language test: is the system's default language Russian?
#include <string_view>

#include "core/language.h"

namespace pixmerle {

class System;

// Russian when the default language's name is exactly "Русский" or "Russian", else English.
[[nodiscard]] Language LanguageOfName(std::string_view defaultLanguageName);
[[nodiscard]] Language CheckRussianLanguage(System& system);

}  // namespace pixmerle
