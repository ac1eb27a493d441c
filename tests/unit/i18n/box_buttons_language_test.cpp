#include <gtest/gtest.h>

#include "platform/yes_no_labels.h"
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

// Every Yes/No box gets the interface language's texts once, also a box nested in another (a
// box that a tick opens meanwhile), and while one is open; OK boxes and other dialogs keep theirs.
TEST(YesNoLabels, EachBoxIsRelabelledOnceAlsoWhenNested) {
    YesNoLabels<std::string> labels;
    EXPECT_FALSE(labels.relabels(true, "Yes"));  // no box of ours open: nothing is touched
    EXPECT_TRUE(labels.open("&Да", "&Нет"));     // the first box sets the hook
    EXPECT_TRUE(labels.relabels(true, "Yes"));
    EXPECT_FALSE(labels.relabels(true, "&Да"));  // reactivated after a nested box: done already
    EXPECT_FALSE(labels.relabels(false, ""));    // an OK box opened by a tick
    EXPECT_FALSE(labels.open("&Да", "&Нет"));    // a nested Yes/No box: the hook is there
    EXPECT_TRUE(labels.relabels(true, "Yes"));
    EXPECT_EQ(labels.yes(), "&Да");
    EXPECT_EQ(labels.no(), "&Нет");
    EXPECT_FALSE(labels.close());               // the nested one closed: the hook stays
    EXPECT_TRUE(labels.relabels(true, "Yes"));  // the next Yes/No box is still relabelled
    EXPECT_TRUE(labels.close());                // the last one: the hook goes
    EXPECT_FALSE(labels.relabels(true, "Yes"));
    EXPECT_FALSE(labels.close());
}

}  // namespace
}  // namespace pixmerle
