#include <gtest/gtest.h>

#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

class BoxButtons : public testing::StartedApp {};

TEST_F(BoxButtons, FollowTheInterfaceLanguageBothWays) {
    const auto buttons = [this] { return std::pair{fakes.dialogs.yesText, fakes.dialogs.noText}; };
    EXPECT_EQ(buttons(), (std::pair<std::string, std::string>{"&Yes", "&No"}));
    form().mainSettings.ComboBox8.select(1);
    EXPECT_EQ(buttons(), (std::pair<std::string, std::string>{"&Да", "&Нет"}));
    form().mainSettings.ComboBox8.select(0);
    EXPECT_EQ(buttons(), (std::pair<std::string, std::string>{"&Yes", "&No"}));
}

}  // namespace
}  // namespace pixmerle
