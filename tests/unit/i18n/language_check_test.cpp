/*
 * Checks that the system's language name selects Russian on an exact match alone: case, a trailing
 * space or an added country makes it fail.
 */
#include <gtest/gtest.h>

#include "i18n/language_check.h"
#include "tests/support/fake/fake_platform.h"

namespace pixmerle {
namespace {

TEST(LanguageCheck, OnlyTheBareNameInEitherLanguageCountsAsRussian) {
    const struct {
        const char* name;
        bool russian;
    } cases[] = {
        {"Russian", true},   {"Русский", true}, {"Russian (Russia)", false}, {"English", false}, {"russian", false},
        {"Русский ", false}, {"", false},
    };
    for (const auto& c : cases) {
        fake::FakeSystem system;
        system.languageName = c.name;
        // The same name goes through the system query and the plain name lookup, which must agree.
        EXPECT_EQ(CheckRussianLanguage(system) == Language::Russian, c.russian) << '"' << c.name << '"';
        EXPECT_EQ(LanguageOfName(c.name) == Language::Russian, c.russian) << '"' << c.name << '"';
    }
}

}  // namespace
}  // namespace pixmerle
