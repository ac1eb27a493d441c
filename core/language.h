#pragma once
// The interface language: what every language-dependent text is chosen by at the moment it is
// shown. Its numbers are the language list's item indexes and the stored "Language" value.
#include <functional>

namespace pixmerle {

enum class Language : int { English = 0, Russian = 1 };

// The language in force, asked at the moment a text is shown (the list may have changed since).
using InterfaceLanguage = std::function<Language()>;

}  // namespace pixmerle
