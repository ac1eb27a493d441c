#include "app/font_list.h"

#include <gtest/gtest.h>

#include "tests/support/fake/fake_platform.h"

namespace pixmerle {
namespace {

TEST(BuildFontList, AddsDefaultSkipsRepeatsOfThePreviousNameAndSortsIgnoringCase) {
    fake::FakeFonts fonts;
    // Reported once per character set; only a repeat of the name just before is skipped.
    fonts.faces = {"Tahoma", "TAHOMA", "arial", "Arial", "Courier", "Tahoma", "default"};
    const std::vector<std::string> expected{"arial", "Courier", "Default", "default", "Tahoma", "Tahoma"};
    EXPECT_EQ(BuildFontList(fonts), expected);
}

TEST(BuildFontList, NoFontsGivesDefaultOnly) {
    fake::FakeFonts fonts;
    fonts.faces.clear();
    EXPECT_EQ(BuildFontList(fonts), std::vector<std::string>{"Default"});
}

}  // namespace
}  // namespace pixmerle
