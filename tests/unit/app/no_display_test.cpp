#include <gtest/gtest.h>

#include "i18n/text_table.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

class NoDisplay : public testing::StartedApp {
protected:
    void pressAndLetGo(std::initializer_list<int> keys) {
        fakes.keyboard.down = keys;
        form().Timer1.tick();
        fakes.keyboard.down.clear();
        form().Timer1.tick();
    }
};

// Every monitor off: no capture of any kind is taken, the user hears of it once (not once a
// press, not a box inside a box) and the log keeps it; with a display back, captures work and a
// later loss is said again.
TEST_F(NoDisplay, ACaptureThatFindsNoDisplaySaysSoOnceAndTakesNothing) {
    form().autosave.CheckBox1.setChecked(false);
    form().mainSettings.ComboBox8.select(1);
    fakes.screen.screenWidth = 0;
    fakes.screen.screenHeight = 0;
    for (const auto keys : {std::initializer_list<int>{vk::PrintScreen},
                            {vk::PrintScreen, vk::Alt},
                            {vk::PrintScreen, vk::Control},
                            {vk::PrintScreen}}) {
        pressAndLetGo(keys);
    }
    EXPECT_EQ(fakes.grabber.screenGrabs, 0);
    EXPECT_EQ(fakes.grabber.windowGrabs, 0);
    EXPECT_FALSE(app.selection()->visible());
    EXPECT_FALSE(form().visible());
    ASSERT_EQ(fakes.dialogs.shown.size(), 1U);
    EXPECT_EQ(fakes.dialogs.shown[0].text,
              i18n::TableText("TForm2", "NoDisplay", i18n::Prop::BoxText, Language::Russian));
    EXPECT_EQ(fakes.dialogs.shown[0].icon, MessageIcon::Warning);
    ASSERT_EQ(fakes.log.lines().size(), 1U);
    EXPECT_NE(fakes.log.lines()[0].find("no active display"), std::string::npos);

    fakes.screen.screenWidth = 1024;
    fakes.screen.screenHeight = 768;
    pressAndLetGo({vk::PrintScreen});
    EXPECT_EQ(fakes.grabber.screenGrabs, 1);
    fakes.screen.screenWidth = 0;
    pressAndLetGo({vk::PrintScreen});
    EXPECT_EQ(fakes.grabber.screenGrabs, 1);
    EXPECT_EQ(fakes.dialogs.shown.size(), 2U);
}

}  // namespace
}  // namespace pixmerle
