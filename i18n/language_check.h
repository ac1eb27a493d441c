#pragma once
// The language test: is the system's default language Russian?
namespace pixmerle {

class System;

// True when the default language's name is exactly "Русский" or "Russian".
[[nodiscard]] bool CheckRussianLanguage(System& system);

}  // namespace pixmerle
