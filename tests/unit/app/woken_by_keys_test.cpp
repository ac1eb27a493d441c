// The poll tick woken by key events: it runs while a key it reads is down or work waits, and
// no timer runs otherwise.
#include <gtest/gtest.h>

#include "app/tick_cadence.h"
#include "output/png_workspace.h"
#include "tests/support/apply_selection.h"
#include "tests/support/fake/fake_key_events.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

class WokenByKeys : public testing::StartedApp {
protected:
    void SetUp() override {
        // Process-wide: a PNG save of an earlier test may hold it, which keeps a slow tick.
        SharedPngWorkspace().release();
        StartedApp::SetUp();
        form().autosave.CheckBox1.setChecked(false);
        form().ListenToKeys(events);
        settle();
    }
    // Ticks while the timer runs (bounded): what the message loop would do with nothing else.
    int settle(int most = 50) {
        int ticks = 0;
        for (; form().Timer1.enabled() && ticks < most; ++ticks) form().Timer1.tick();
        return ticks;
    }
    [[nodiscard]] bool ticking() { return form().Timer1.enabled(); }
    int grabs() const { return fakes.grabber.screenGrabs; }

    fake::FakeKeyEvents events{fakes.keyboard};
};

TEST_F(WokenByKeys, NoTimerRunsWhileNothingHappens) {
    EXPECT_EQ(events.starts, 1);
    EXPECT_FALSE(ticking());
    EXPECT_TRUE(fakes.tray.shown);  // the idle ticks' icon is there
}

TEST_F(WokenByKeys, EveryTapIsACaptureAlsoBetweenTwoTicks) {
    struct Row {
        const char* what;
        int taps;  // down and up before the tick runs
        bool refused;
        int captures;
    };
    const Row rows[] = {
        {"one tap", 1, false, 1},
        {"two taps", 2, false, 2},
        {"one tap, key events refused: the poll misses it", 1, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testing::Program program;
        program.start(nullptr);
        fake::FakeKeyEvents keys(program.fakes.keyboard);
        keys.refuse = row.refused;
        program.form().ListenToKeys(keys);
        program.form().Timer1.tick();
        for (int n = 0; n < row.taps; ++n) keys.tap(vk::PrintScreen);
        for (int n = 0; n < 20 && program.form().Timer1.enabled(); ++n) program.form().Timer1.tick();
        EXPECT_EQ(program.fakes.grabber.screenGrabs, row.captures);
        EXPECT_EQ(program.fakes.log.lines().size(), row.refused ? 1u : 0u);
    }
}

TEST_F(WokenByKeys, AHeldKeyRepeatsEvery500MsWhileTheTickRuns) {
    const std::uint64_t start = fakes.clock.ms;
    events.down(vk::PrintScreen);
    for (const auto& [atMs, capturesAfter] : {std::pair{0, 1}, {1, 1}, {499, 1}, {500, 2}, {999, 2}, {1000, 3}}) {
        SCOPED_TRACE(atMs);
        fakes.clock.ms = start + atMs;
        ASSERT_TRUE(ticking());
        EXPECT_EQ(form().Timer1.interval(), FastTickMs);
        form().Timer1.tick();
        EXPECT_EQ(grabs(), capturesAfter);
    }
    events.up(vk::PrintScreen);
    EXPECT_EQ(settle(), 1);
    EXPECT_FALSE(ticking());
    EXPECT_EQ(grabs(), 3);
}

// Under load: a tick saw the first tap down, its release came as an event, then the next tick
// already reads the second tap down before that tap's own event: still a second capture.
TEST_F(WokenByKeys, ATapWhoseReleaseCameBeforeTheNextTapIsNotTakenForAHold) {
    events.down(vk::PrintScreen);
    form().Timer1.tick();
    EXPECT_EQ(grabs(), 1);
    events.up(vk::PrintScreen);
    fakes.keyboard.down.insert(vk::PrintScreen);  // the second tap, its event still queued
    form().Timer1.tick();
    EXPECT_EQ(grabs(), 2);
    events.down(vk::PrintScreen);  // that event: the same press, not a third
    events.up(vk::PrintScreen);
    settle();
    EXPECT_EQ(grabs(), 2);
}

// Under load the next tap goes down while a tick takes the one before, and its event (maybe
// behind a whole tap's) comes after that tick: each queued press is a capture of its own, also
// when a later tick reads the key down first.
TEST_F(WokenByKeys, ATapWhoseEventIsStillQueuedWhenTheTickEndsIsCaptured) {
    struct Row {
        const char* what;
        bool tickReadsItFirst;  // a tick reads the key down before the queued events come
        int queuedTaps;         // taps whose down and up come after that
        int captures;
    };
    const Row rows[] = {
        {"the next tap went down during the capture", false, 1, 2},
        {"a whole tap and the next one's press during the capture", false, 2, 3},
        {"the tick after reads the next tap down before its event", true, 1, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testing::Program program;
        program.start(nullptr);
        fake::FakeKeyEvents keys(program.fakes.keyboard);
        program.form().ListenToKeys(keys);
        program.form().Timer1.tick();
        program.form().autosave.CheckBox1.setChecked(true);  // its save keeps the tick running
        keys.tap(vk::PrintScreen);
        // The tick takes the tap's waiting press without reading the key: the state it finds
        // at its end is the next tap's.
        if (!row.tickReadsItFirst) program.fakes.keyboard.down.insert(vk::PrintScreen);
        program.form().Timer1.tick();
        EXPECT_EQ(program.fakes.grabber.screenGrabs, 1);
        if (row.tickReadsItFirst) {
            ASSERT_TRUE(program.form().Timer1.enabled());
            program.fakes.keyboard.down.insert(vk::PrintScreen);
            program.form().Timer1.tick();
        }
        for (int n = 0; n < row.queuedTaps; ++n) keys.tap(vk::PrintScreen);
        for (int n = 0; n < 20 && program.form().Timer1.enabled(); ++n) program.form().Timer1.tick();
        EXPECT_EQ(program.fakes.grabber.screenGrabs, row.captures);
    }
}

// Shift + Print Screen, Print Screen read by a tick before its event came: the event that
// follows is the same press, and no capture comes after the settings page.
TEST_F(WokenByKeys, AnEventThatComesAfterTheTickSawTheKeyIsNoNewPress) {
    events.down(vk::Shift);
    form().Timer1.tick();
    fakes.keyboard.down.insert(vk::PrintScreen);  // its event still queued
    form().Timer1.tick();
    ASSERT_TRUE(form().visible());
    events.down(vk::PrintScreen);
    events.up(vk::PrintScreen);
    events.up(vk::Shift);
    settle();
    EXPECT_EQ(grabs(), 0);
    EXPECT_FALSE(ticking());
}

TEST_F(WokenByKeys, KeysOfNoInterestStartNothing) {
    form().show();
    form().setActive(false);
    for (int key : {int{'A'}, vk::Return, vk::Escape, vk::C, vk::S}) {
        events.tap(key);
        EXPECT_FALSE(ticking()) << key;
    }
    form().setActive(true);  // the window's letters count while it is active
    events.tap(vk::S);
    EXPECT_TRUE(ticking());
}

TEST_F(WokenByKeys, RefusedKeyEventsPollEveryMillisecond) {
    testing::Program program;
    program.start(nullptr);
    fake::FakeKeyEvents keys(program.fakes.keyboard);
    keys.refuse = true;
    program.form().ListenToKeys(keys);
    for (int n = 0; n < 5; ++n) program.form().Timer1.tick();
    const std::vector<std::string> lines = program.fakes.log.lines();
    ASSERT_EQ(lines.size(), 1u);  // said once
    EXPECT_NE(lines.front().find("polled"), std::string::npos) << lines.front();
    EXPECT_TRUE(program.form().Timer1.enabled());
    EXPECT_EQ(program.form().Timer1.interval(), FastTickMs);
    program.fakes.keyboard.down = {vk::PrintScreen};
    program.form().Timer1.tick();
    EXPECT_EQ(program.fakes.grabber.screenGrabs, 1);
}

// The first tick only initialises and a hand-over tick only hands over: a tap meanwhile waits
// for the tick after.
TEST_F(WokenByKeys, ATapDuringTheFirstTickOrAHandOverIsCapturedByTheNext) {
    fake::FakePlatform p;
    Application a{p.platform};
    ASSERT_TRUE(a.start(1));
    fake::FakeKeyEvents keys(p.keyboard);
    a.mainForm().ListenToKeys(keys);
    keys.tap(vk::PrintScreen);
    a.mainForm().Timer1.tick();
    EXPECT_EQ(p.grabber.screenGrabs, 0);
    EXPECT_EQ(a.mainForm().Timer1.interval(), FastTickMs);
    a.mainForm().Timer1.tick();
    EXPECT_EQ(p.grabber.screenGrabs, 1);

    form().pipeline().OpenSelection({.source = CaptureSource::Area}, fake::MakeCapture(fakes.grabber.screen.view()),
                                    CapturePriority{});
    testing::ApplySelection(fakes, *app.selection(), 5, 5, 20, 15);
    events.tap(vk::PrintScreen);
    form().Timer1.tick();  // the hand-over
    EXPECT_EQ(form().pipeline().capture().view().width, 15);
    EXPECT_EQ(grabs(), 0);
    settle();
    EXPECT_EQ(grabs(), 1);
}

TEST_F(WokenByKeys, ASelectionKeepsNoTimerAndItsCropWakesTheTick) {
    TForm3& selection = *app.selection();
    events.down(vk::Control);
    events.down(vk::PrintScreen);
    form().Timer1.tick();
    ASSERT_EQ(selection.handoff(), SelectionHandoff::Selecting);
    events.up(vk::PrintScreen);
    events.up(vk::Control);
    settle();
    EXPECT_FALSE(ticking());  // the selection window reads its own keys meanwhile

    testing::ApplySelection(fakes, selection, 5, 5, 20, 15);
    ASSERT_EQ(selection.handoff(), SelectionHandoff::Ready);
    EXPECT_TRUE(ticking());
    settle();
    EXPECT_EQ(selection.handoff(), SelectionHandoff::Idle);
    EXPECT_EQ(form().pipeline().capture().view().width, 15);
    EXPECT_FALSE(ticking());
}

TEST_F(WokenByKeys, TheTickRunsUntilTheBackgroundSaveIsCollected) {
    form().autosave.CheckBox1.setChecked(true);
    events.tap(vk::PrintScreen);
    form().Timer1.tick();
    EXPECT_EQ(grabs(), 1);
    EXPECT_EQ(settle(), 50);  // the save waits to be written: the tick keeps running
    jobs.runAll();            // written
    settle();                 // its outcome taken, then nothing to do
    EXPECT_FALSE(ticking());
    EXPECT_EQ(grabs(), 1);
}

TEST_F(WokenByKeys, TheIconIsAddedWhenTheShellAsksAndRetriedSlowlyWhileRefused) {
    fakes.tray.shown = false;  // the shell restarted
    fakes.tray.failingAdds = 1;
    form().TaskbarCreated();
    ASSERT_TRUE(ticking());
    form().Timer1.tick();  // refused
    EXPECT_FALSE(fakes.tray.shown);
    ASSERT_TRUE(ticking());
    EXPECT_EQ(form().Timer1.interval(), SlowTickMs);
    form().Timer1.tick();
    EXPECT_TRUE(fakes.tray.shown);
    EXPECT_FALSE(ticking());

    // Unchecked and checked again: gone and back with the next tick.
    form().mainSettings.CheckBox3.setChecked(false);
    EXPECT_EQ(settle(), 1);
    EXPECT_FALSE(fakes.tray.shown);
    form().mainSettings.CheckBox3.setChecked(true);
    EXPECT_EQ(settle(), 1);
    EXPECT_TRUE(fakes.tray.shown);
}

TEST_F(WokenByKeys, AHeldPngWorkspaceKeepsASlowTickUntilItIsGivenBack) {
    SharedPngWorkspace().prepare({4096, 4096, 1, 0, 6}, PngWorkspace::Clock::now());
    form().WakeTick();
    form().Timer1.tick();  // kept: the last save was a moment ago
    ASSERT_TRUE(ticking());
    EXPECT_EQ(form().Timer1.interval(), SlowTickMs);
    SharedPngWorkspace().release();
    form().Timer1.tick();
    EXPECT_FALSE(ticking());
}

}  // namespace
}  // namespace pixmerle
