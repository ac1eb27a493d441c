// PriorityChange, the raise at capture and the restore at the end of the pipeline.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/apply_selection.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

using P = PriorityLevel;

class Priority : public testing::StartedApp {
protected:
    PriorityGroup& group() { return form().priority; }
    // The page's state, set without counting the handlers' calls.
    void set(bool enabled, bool fixed, int index) {
        group().CheckBox18.setChecked(enabled);
        (fixed ? group().RadioButton5 : group().RadioButton4).setChecked(true);
        group().ComboBox9.setItemIndex(index);
        fakes.process.calls.clear();
    }
};

TEST_F(Priority, ModesAndIndexes) {
    struct Case {
        const char* what;
        bool enabled;
        bool fixed;
        int index;
        std::vector<P> onChange;   // PriorityChange
        std::vector<P> onCapture;  // Print Screen with autosave failing, to the end of the pipeline
    };
    const Case cases[] = {
        {"off", false, false, 0, {P::Normal}, {}},
        {"off, fixed chosen", false, true, 0, {P::Normal}, {}},
        {"at capture High", true, false, 0, {P::Normal}, {P::High, P::Normal}},
        {"at capture Idle", true, false, 2, {P::Normal}, {P::Idle, P::Normal}},
        {"at capture, no selection", true, false, 5, {P::Normal}, {P::Normal}},
        {"fixed High", true, true, 0, {P::High}, {}},
        {"fixed Normal", true, true, 1, {P::Normal}, {}},
        {"fixed Idle", true, true, 2, {P::Idle}, {}},
        {"fixed, no selection", true, true, -1, {}, {}},
    };
    // Autosave into a folder that cannot exist: every capture fails and is reported.
    form().autosave.CheckBox1.setChecked(true);
    form().autosave.Edit1.setText("");
    form().sound.CheckBox6.setChecked(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set(c.enabled, c.fixed, c.index);
        form().priority.PriorityChange();
        EXPECT_EQ(fakes.process.calls, c.onChange);

        fakes.process.calls.clear();
        fakes.dialogs.shown.clear();
        fakes.keyboard.down = {vk::PrintScreen};
        form().Timer1.tick();
        fakes.keyboard.down.clear();
        form().Timer1.tick();  // let go: the next case is a new press
        // The raised priority lasts through the save: normal once its outcome is taken.
        EXPECT_EQ(fakes.process.calls,
                  std::vector<P>(c.onCapture.begin(), c.onCapture.end() - (c.onCapture.empty() ? 0 : 1)));
        settle();
        EXPECT_EQ(fakes.dialogs.shown.size(), 1U);  // the failed save's report
        EXPECT_EQ(fakes.process.calls, c.onCapture);
        form().hide();
    }
}

// Every way a capture ends leaves the priority normal: the pipeline, a grab that gave nothing,
// and the selection window handed over, cancelled, or with a crop that failed.
TEST_F(Priority, EveryCaptureEndsAtNormalPriority) {
    TForm3& selection = *app.selection();
    const auto tick = [this, &selection](std::set<int> keys) {
        fakes.keyboard.down = std::move(keys);
        form().Timer1.tick();
        selection.Timer1.tick();
        fakes.keyboard.down.clear();
        form().Timer1.tick();
    };
    const auto openSelection = [&] {
        tick({vk::Control, vk::PrintScreen});
        selection.setActive(true);
    };
    const struct {
        const char* what;
        std::function<void()> capture;
    } ways[] = {
        {"Print Screen", [&] { tick({vk::PrintScreen}); }},
        {"Alt + Print Screen, no foreground window",
         [&] {
             fakes.grabber.foreground.reset();
             tick({vk::Alt, vk::PrintScreen});
         }},
        {"selection handed over",
         [&] {
             openSelection();
             testing::ApplySelection(fakes, selection, 5, 5, 20, 15);
             form().Timer1.tick();
         }},
        {"selection cancelled",
         [&] {
             openSelection();
             tick({vk::Escape});
         }},
        {"selection with a failed crop",
         [&] {
             openSelection();
             selection.Image1 = {};  // nothing left to copy from
             testing::ApplySelection(fakes, selection, 5, 5, 20, 15);
             form().Timer1.tick();
         }},
    };
    form().autosave.CheckBox1.setChecked(false);
    form().sound.CheckBox6.setChecked(false);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        set(true, false, 0);  // High at capture
        way.capture();
        EXPECT_FALSE(selection.visible());
        EXPECT_EQ(fakes.process.calls, (std::vector<P>{P::High, P::Normal}));
        form().hide();
    }
}

TEST_F(Priority, ClicksApplyAtOnce) {
    set(true, true, 0);
    group().ComboBox9.select(2);  // the user's choice runs the change handler
    EXPECT_EQ(fakes.process.calls, std::vector<P>{P::Idle});
    set(true, true, 0);
    group().CheckBox18.click();  // unchecked while fixed High is in force
    EXPECT_EQ(fakes.process.calls, std::vector<P>{P::Normal});
    EXPECT_FALSE(group().ComboBox9.enabled());
    EXPECT_FALSE(group().RadioButton4.enabled());
    set(true, true, 0);
    group().RadioButton4.click();
    EXPECT_EQ(fakes.process.calls, std::vector<P>{P::Normal});
}

TEST_F(Priority, StartAppliesTheStoredFixedPriority) {
    fake::FakePlatform p;
    auto& key = p.registry.keys["HKCU\\Software\\Pixmerle"];
    const auto dword = [](std::uint8_t v) { return RegistryValue{regtype::Dword, {v, 0, 0, 0}}; };
    key["prioritychange"] = dword(1);
    key["priorityclass"] = dword(2);
    key["priorityautochange"] = dword(0);
    Application a{p.platform};
    ASSERT_TRUE(a.start(1));
    a.mainForm().Timer1.tick();
    ASSERT_FALSE(p.process.calls.empty());
    EXPECT_EQ(p.process.calls.back(), P::Idle);
    EXPECT_TRUE(a.mainForm().priority.RadioButton5.checked());
}

}  // namespace
}  // namespace pixmerle
