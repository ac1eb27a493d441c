#include <gtest/gtest.h>

#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

class BoxButtons : public testing::StartedApp {};

TEST_F(BoxButtons, FollowTheInterfaceLanguageBothWays) {
    EXPECT_FALSE(fakes.dialogs.russianButtons);
    form().mainSettings.ComboBox8.select(1);
    EXPECT_TRUE(fakes.dialogs.russianButtons);
    form().mainSettings.ComboBox8.select(0);
    EXPECT_FALSE(fakes.dialogs.russianButtons);
}

}  // namespace
}  // namespace pixmerle
