// ExecuteAfterSave: the exact shell request of each post-save action.
#include <gtest/gtest.h>

#include "app/application.h"
#include "output/post_save.h"
#include "tests/support/fake/fake_platform.h"

namespace pixmerle {
namespace {

// Each case selects a mode, runs ExecuteAfterSave and compares the recorded requests as a whole
// list, so an extra or missing request fails as well as a wrong one.
TEST(PostSave, ShellRequestPerMode) {
    struct Case {
        int mode;
        const char* path;
        std::vector<ShellRequest> expected;
    };
    // The space shows that the path goes into the request as it is: mode 2 appends it to the
    // rundll32 arguments without quotes.
    const std::string spaced = "C:\\My Shots\\a b.png";
    // Mode 0 opens the folder part with its last separator kept, so "D:shot.png" gives "D:". An
    // empty list means that no request may be sent, as for modes 3 and -1.
    const Case cases[] = {
        {0, "C:\\Screenshots\\Screenshot-0.bmp", {{"", "C:\\Screenshots\\", "", "", show::Restore}}},
        {0, "D:shot.png", {{"", "D:", "", "", show::Restore}}},
        {1, "C:\\My Shots\\a b.png", {{"", spaced, "", "", show::Restore}}},
        {2,
         "C:\\My Shots\\a b.png",
         {{"open", "C:\\Windows\\system32\\rundll32.exe", "shell32.dll,OpenAs_RunDLL " + spaced, "", show::Normal}}},
        {3, "C:\\a.png", {}},
        {-1, "C:\\a.png", {}},
        {0, "a.png", {}},  // no folder part: nothing to open
    };
    fake::FakePlatform fakes;
    Application app{fakes.platform};
    ASSERT_TRUE(app.start(42));
    TForm2& form = app.mainForm();
    form.mainSettings.CheckBox11.setChecked(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The fake is shared by all cases and keeps its requests, so the previous case's must go
        // first.
        fakes.shell.requests.clear();
        form.mainSettings.ComboBox10.setItemIndex(c.mode);
        form.pipeline().ExecuteAfterSave(c.path);
        std::vector<ShellRequest> got;
        for (const auto& call : fakes.shell.requests) {
            EXPECT_EQ(call.owner, 42U);  // the application window
            got.push_back(call.request);
        }
        EXPECT_EQ(got, c.expected);
    }
}

// Two clicks leave the box cleared again, and ExecuteAfterSave must then send nothing.
TEST(PostSave, OffByTheCheckBoxWhichEnablesTheList) {
    fake::FakePlatform fakes;
    Application app{fakes.platform};
    ASSERT_TRUE(app.start(1));
    MainSettingsGroup& group = app.mainForm().mainSettings;
    EXPECT_FALSE(group.ComboBox10.enabled());
    group.CheckBox11.click();
    EXPECT_TRUE(group.ComboBox10.enabled());
    group.CheckBox11.click();
    EXPECT_FALSE(group.ComboBox10.enabled());
    app.mainForm().pipeline().ExecuteAfterSave("C:\\a.png");
    EXPECT_TRUE(fakes.shell.requests.empty());
}

}  // namespace
}  // namespace pixmerle
