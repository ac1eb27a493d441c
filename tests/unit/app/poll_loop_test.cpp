#include <gtest/gtest.h>

#include "app/capture_keys.h"
#include "app/checkinst.h"
#include "tests/support/apply_selection.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

class PollLoop : public testing::StartedApp {
protected:
    void press(std::initializer_list<int> keys) { fakes.keyboard.down = keys; }
};

TEST_F(PollLoop, FirstTickOnlyInitialisesEvenWithPrintScreenHeld) {
    fake::FakePlatform p;
    Application a{p.platform};
    ASSERT_TRUE(a.start(1));
    p.keyboard.down = {vk::PrintScreen, vk::Shift};
    a.mainForm().Timer1.tick();
    EXPECT_FALSE(a.mainForm().firstTick());
    EXPECT_TRUE(a.mainForm().Timer1.enabled());
    EXPECT_EQ(a.mainForm().Timer1.interval(), 1u);
    EXPECT_FALSE(a.mainForm().visible());  // Shift + Print Screen not acted on yet
    EXPECT_TRUE(p.tray.calls.empty());
    a.mainForm().Timer1.tick();
    EXPECT_TRUE(a.mainForm().visible());
}

TEST_F(PollLoop, KeyTable) {
    using P = PriorityLevel;
    struct Row {
        const char* keys;
        std::initializer_list<int> down;
        std::vector<P> priority;
        int shownPage;          // -1: the window stays hidden
        unsigned nextInterval;  // the poll never pauses: a new press is seen at once
    };
    // A capture ends with the priority back at normal; without autosave it shows the preview
    // page. The fake has no foreground window, so Alt + Print Screen is skipped.
    const Row rows[] = {
        {"none", {vk::PrintScreen}, {P::High, P::Normal}, 0, 1},
        {"Alt", {vk::PrintScreen, vk::Alt}, {P::High, P::Normal}, -1, 1},
        {"Ctrl", {vk::PrintScreen, vk::Control}, {P::High}, -1, 1},
        {"Shift", {vk::PrintScreen, vk::Shift}, {}, 1, 1},
        {"Ctrl+Alt", {vk::PrintScreen, vk::Control, vk::Alt}, {}, -1, 1},
        {"Shift+Ctrl", {vk::PrintScreen, vk::Shift, vk::Control}, {}, -1, 1},
        {"Shift+Alt", {vk::PrintScreen, vk::Shift, vk::Alt}, {}, -1, 1},
        {"Shift+Ctrl+Alt", {vk::PrintScreen, vk::Shift, vk::Control, vk::Alt}, {}, -1, 1},
        {"no Print Screen", {vk::Shift, vk::Control}, {}, -1, 1},
    };
    // Priority changes at capture with "High" selected.
    form().priority.CheckBox18.setChecked(true);
    form().priority.RadioButton4.setChecked(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        form().hide();
        fakes.process.calls.clear();
        press(row.down);
        form().Timer1.tick();
        EXPECT_EQ(fakes.process.calls, row.priority);
        EXPECT_EQ(form().visible(), row.shownPage >= 0);
        if (row.shownPage >= 0) {
            EXPECT_EQ(form().PageControl1.activePageIndex(), row.shownPage);
        }
        EXPECT_EQ(form().Timer1.interval(), row.nextInterval);
        // Ctrl + Print Screen opened the selection window: cancel it, or it suspends the loop.
        EXPECT_EQ(app.selection()->visible(), std::string(row.keys) == "Ctrl");
        app.selection()->close();
        press({});
        form().Timer1.tick();  // let go: the next row is a new press
    }
}

// The decision itself, one row per combination of modifiers: what Print Screen asks for, whether
// it waits for a new press or the repeat, and whether the priority is raised first.
TEST(CaptureKeys, EveryCombinationHasItsRow) {
    using A = CaptureKeyAction;
    using S = CaptureSource;
    struct Case {
        const char* keys;
        CaptureModifiers modifiers;
        A action;
        S source;  // of a capture
        bool repeats;
        bool raises;
    };
    const Case cases[] = {
        {"none", {false, false, false}, A::Capture, S::Screen, true, true},
        {"Alt", {false, true, false}, A::Capture, S::Window, true, true},
        {"Ctrl", {true, false, false}, A::Capture, S::Area, false, true},
        {"Shift", {false, false, true}, A::OpenSettings, {}, false, false},
        {"Ctrl+Alt", {true, true, false}, A::Nothing, {}, false, false},
        {"Shift+Ctrl", {true, false, true}, A::Nothing, {}, false, false},
        {"Shift+Alt", {false, true, true}, A::Nothing, {}, false, false},
        {"Shift+Ctrl+Alt", {true, true, true}, A::Nothing, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const CaptureKeyRow& row = CaptureKeyFor(c.modifiers);
        EXPECT_EQ(row.modifiers, c.modifiers);
        EXPECT_EQ(row.action, c.action);
        EXPECT_EQ(row.repeats, c.repeats);
        EXPECT_EQ(row.raisesPriority, c.raises);
        if (c.action != A::Capture) continue;
        // The keys ask for the defaults apart from the source: now, no pointer, as the settings say.
        CaptureRequest expected;
        expected.source = c.source;
        EXPECT_EQ(row.request, expected);
    }
}

// A held key captures at once and then every 500 ms; a key let go and pressed again is a new
// press, captured at once, also within the pause. Ticks are the poll timer's, times the clock's.
TEST_F(PollLoop, EveryPressCapturesAndAHeldKeyRepeatsEvery500Ms) {
    form().autosave.CheckBox1.setChecked(false);
    const auto captures = [this] { return fakes.grabber.screenGrabs; };
    struct Step {
        std::uint64_t atMs;  // since the first press
        bool down;
        int capturesAfter;
    };
    const Step steps[] = {
        {0, true, 1},     {1, true, 1},    {80, false, 1},   // a tap
        {250, true, 2},   {330, false, 2},                   // the next tap, inside the old pause
        {331, true, 3},   {400, true, 3},  {830, true, 3},   // held from 331 ms
        {831, true, 4},   {1000, true, 4}, {1331, true, 5},  // again at 831 and 1331 ms
        {1400, false, 5}, {1401, true, 6},                   // let go and pressed: at once
    };
    const std::uint64_t start = fakes.clock.ms;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.atMs);
        fakes.clock.ms = start + s.atMs;
        press(s.down ? std::initializer_list<int>{vk::PrintScreen} : std::initializer_list<int>{});
        form().Timer1.tick();
        EXPECT_EQ(captures(), s.capturesAfter);
        EXPECT_EQ(form().Timer1.interval(), 1u);
    }
    // Alt + Print Screen follows the same rule: held across the change, no new press.
    press({vk::PrintScreen, vk::Alt});
    form().Timer1.tick();
    EXPECT_EQ(fakes.grabber.windowGrabs, 0);
}

TEST_F(PollLoop, CapturePriorityFollowsModeAndClass) {
    using P = PriorityLevel;
    struct Case {
        bool enabled;
        bool atCapture;
        int classIndex;
        std::vector<P> expected;
    };
    // The raise, then the pipeline's return to normal.
    const Case cases[] = {
        {true, true, 0, {P::High, P::Normal}},
        {true, true, 1, {P::Normal, P::Normal}},
        {true, true, 2, {P::Idle, P::Normal}},
        {true, true, -1, {P::Normal}},
        {true, false, 0, {}},
        {false, true, 0, {}},
    };
    for (const Case& c : cases) {
        form().priority.CheckBox18.setChecked(c.enabled);
        (c.atCapture ? form().priority.RadioButton4 : form().priority.RadioButton5).setChecked(true);
        form().priority.ComboBox9.setItemIndex(c.classIndex);
        press({});
        form().Timer1.tick();  // let go: each case is a new press
        press({vk::PrintScreen});
        fakes.process.calls.clear();
        form().Timer1.tick();
        EXPECT_EQ(fakes.process.calls, c.expected) << c.enabled << c.atCapture << c.classIndex;
    }
}

TEST_F(PollLoop, TrayIconAddedOnceWhileCheckedAndDeletedOnceWhenUnchecked) {
    using Op = fake::FakeTray::Op;
    fakes.tray.calls.clear();
    form().Timer1.tick();
    form().Timer1.tick();
    ASSERT_EQ(fakes.tray.calls.size(), 1u);  // the shell hears nothing while the icon is there
    const TrayIconRecord& r = fakes.tray.calls.back().record;
    EXPECT_EQ(fakes.tray.calls.back().op, Op::Add);
    EXPECT_EQ(r.window, form().handle());
    EXPECT_EQ(r.id, 0u);
    EXPECT_EQ(r.flags, 7u);
    EXPECT_EQ(r.callbackMessage, 1024u);
    EXPECT_TRUE(r.mainIcon);
    EXPECT_EQ(r.tip, "Pixmerle");

    form().mainSettings.CheckBox3.setChecked(false);
    form().Timer1.tick();
    form().Timer1.tick();
    ASSERT_EQ(fakes.tray.calls.size(), 2u);
    EXPECT_EQ(fakes.tray.calls.back().op, Op::Remove);
    EXPECT_EQ(fakes.tray.calls.back().record.tip, "Pixmerle");  // the record as it stands
    EXPECT_FALSE(fakes.tray.shown);

    form().mainSettings.CheckBox3.setChecked(true);
    form().Timer1.tick();
    EXPECT_EQ(fakes.tray.calls.back().op, Op::Add);
    EXPECT_TRUE(fakes.tray.shown);
}

TEST_F(PollLoop, SelectionHandoffStates) {
    fakes.tray.calls.clear();
    TForm3& selection = *app.selection();
    form().pipeline().OpenSelection({.source = CaptureSource::Area}, fake::MakeCapture(fakes.grabber.screen.view()),
                                    CapturePriority{});
    ASSERT_EQ(selection.handoff(), SelectionHandoff::Selecting);
    press({vk::PrintScreen, vk::Shift});
    form().Timer1.tick();
    EXPECT_TRUE(fakes.tray.calls.empty());  // the tick ends before the tray and the keys
    EXPECT_FALSE(form().visible());

    // A frame drawn and applied: the crop waits for the next tick.
    testing::ApplySelection(fakes, selection, 5, 5, 20, 15);
    ASSERT_EQ(selection.handoff(), SelectionHandoff::Ready);
    form().Timer1.tick();
    EXPECT_EQ(selection.handoff(), SelectionHandoff::Idle);
    EXPECT_EQ(form().pipeline().capture().view().width, 15);
    EXPECT_TRUE(fakes.tray.calls.empty());
    EXPECT_EQ(form().PageControl1.activePageIndex(), 0);  // the hand-over's capture on show

    form().Timer1.tick();  // Idle: normal tick again
    EXPECT_EQ(fakes.tray.calls.size(), 1u);
    EXPECT_TRUE(form().visible());
}

TEST_F(PollLoop, WindowShortcutsOnlyWhileShownAndActive) {
    form().show();
    form().setActive(false);
    press({vk::C, vk::Alt});
    form().Timer1.tick();
    EXPECT_TRUE(form().visible());

    form().setActive(true);
    form().onCloseQuery = [this] {
        form().hide();
        return false;
    };
    press({vk::C, vk::Alt, vk::Control});  // the extra modifier is not examined
    form().Timer1.tick();
    EXPECT_FALSE(form().visible());
}

TEST(Start, SecondInstanceEndsBeforeCreatingTheOtherWindows) {
    fake::FakePlatform p;
    p.instances.windows = {{9, "PixmerleApp", {{"UID", InstanceTag}}}, {1, "PixmerleApp", {}}};
    Application a{p.platform};
    EXPECT_FALSE(a.start(1));
    EXPECT_EQ(a.viewer(), nullptr);
    EXPECT_EQ(a.selection(), nullptr);
    EXPECT_EQ(p.instances.sent.size(), 1u);
}

TEST(Start, FirstInstanceFillsFontListAndStaysHidden) {
    fake::FakePlatform p;
    p.instances.windows = {{1, "PixmerleApp", {}}};
    Application a{p.platform};
    ASSERT_TRUE(a.start(1));
    EXPECT_NE(a.viewer(), nullptr);
    EXPECT_NE(a.selection(), nullptr);
    EXPECT_FALSE(a.mainForm().visible());
    EXPECT_EQ(a.mainForm().inscription.ComboBox6.itemIndex(), 0);
    EXPECT_EQ(a.mainForm().inscription.ComboBox6.items().front(), "Arial");
    EXPECT_FALSE(a.mainForm().inscription.ComboBox4.enabled());
}

}  // namespace
}  // namespace pixmerle
