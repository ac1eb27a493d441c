#pragma once
// Fixed facts about the program shown on its pages and in its default texts.
#include "core/product_version.h"

namespace pixmerle::product {

inline constexpr const char* Name = PIXMERLE_NAME;
inline constexpr const char* Version = PIXMERLE_VERSION_TEXT;
inline constexpr const char* BuildDate = "30.10.2004";
// The three link addresses of the About page; the program's page also ends the default inscription.
inline constexpr const char* HomePage = "https://pixmerle.app";
inline constexpr const char* AuthorPage = "https://pixmerle.app/team";
inline constexpr const char* AuthorMail = "team@pixmerle.app";

}  // namespace pixmerle::product
