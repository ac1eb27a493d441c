#include "app/key_watch.h"

#include <gtest/gtest.h>

#include "app/tick_cadence.h"
#include "tests/support/fake/fake_key_events.h"
#include "tests/support/fake/fake_platform.h"

namespace pixmerle {
namespace {

TEST(KeyWatch, WhichEventsWakeTheTickAndWhichAreDropped) {
    struct Row {
        const char* what;
        int key;
        bool windowKeys;
        bool wakes;
    };
    const Row rows[] = {
        {"Print Screen", vk::PrintScreen, false, true},
        {"Shift", vk::Shift, false, true},
        {"Ctrl", vk::Control, false, true},
        {"Alt", vk::Alt, false, true},
        {"a window letter, window inactive", vk::S, false, false},
        {"a window letter, window active", vk::S, true, true},
        {"a letter the program never reads", 'A', true, false},
        {"Enter", vk::Return, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fake::FakeKeyboard keyboard;
        KeyWatch keys(keyboard);
        EXPECT_EQ(keys.keyEvent(row.key, true, row.windowKeys), row.wakes);
        EXPECT_FALSE(keys.keyEvent(row.key, false, row.windowKeys));  // a release wakes nothing
        // A dropped event leaves nothing behind.
        EXPECT_EQ(keys.pressesWaiting(), row.wakes);
        EXPECT_EQ(keys.isDown(row.key), row.wakes);
    }
}

TEST(KeyWatch, EachPressCountsOnceAndWaitsForItsOwnTick) {
    fake::FakeKeyboard keyboard;
    KeyWatch keys(keyboard);
    // Two taps, then a held key whose "down" the system repeats: three presses.
    for (int tap = 0; tap < 2; ++tap) {
        keys.keyEvent(vk::PrintScreen, true, false);
        keys.keyEvent(vk::PrintScreen, false, false);
    }
    keyboard.down = {vk::PrintScreen};
    for (int repeat = 0; repeat < 5; ++repeat) keys.keyEvent(vk::PrintScreen, true, false);
    for (int tick = 0; tick < 3; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_TRUE(keys.pressedSinceTick(vk::PrintScreen));
        keys.ticked();
    }
    EXPECT_FALSE(keys.pressedSinceTick(vk::PrintScreen));
    EXPECT_TRUE(keys.isDown(vk::PrintScreen));  // still held
    EXPECT_TRUE(keys.anyDown(false));
    keyboard.down.clear();
    EXPECT_FALSE(keys.anyDown(false));
}

TEST(KeyWatch, AReleaseTheEventsNeverToldDoesNotHideTheNextPress) {
    fake::FakeKeyboard keyboard;
    KeyWatch keys(keyboard);
    keyboard.down = {vk::PrintScreen};
    keys.keyEvent(vk::PrintScreen, true, false);
    keys.ticked();
    keyboard.down.clear();  // let go where the events did not reach us
    keys.ticked();
    keys.keyEvent(vk::PrintScreen, true, false);
    EXPECT_TRUE(keys.pressedSinceTick(vk::PrintScreen));
}

// The tick read the key down before the key's event came: the same press, not a second one.
TEST(KeyWatch, APressTheTickSawBeforeItsEventIsNotCountedAgain) {
    fake::FakeKeyboard keyboard;
    KeyWatch keys(keyboard);
    keyboard.down = {vk::PrintScreen, vk::Shift};
    EXPECT_TRUE(keys.read(vk::PrintScreen).newPress);
    EXPECT_TRUE(keys.isDown(vk::Shift));
    keys.ticked();
    EXPECT_TRUE(keys.keyEvent(vk::Shift, true, false));
    EXPECT_TRUE(keys.keyEvent(vk::PrintScreen, true, false));
    keys.keyEvent(vk::PrintScreen, false, false);
    keys.keyEvent(vk::Shift, false, false);
    keyboard.down.clear();
    EXPECT_FALSE(keys.pressesWaiting());
    EXPECT_FALSE(keys.isDown(vk::PrintScreen));
}

// The key reads down at the tick's end, but the tick never read it so: a press whose event is
// still queued (behind a whole tap's, under load). Each queued press counts when it comes.
TEST(KeyWatch, APressDownAfterTheTicksReadCountsWhenItsEventComes) {
    for (const int queuedTaps : {1, 2}) {
        SCOPED_TRACE(queuedTaps);
        fake::FakeKeyboard keyboard;
        fake::FakeKeyEvents events(keyboard);
        KeyWatch keys(keyboard);
        events.start([&keys](int key, bool down) { keys.keyEvent(key, down, false); });
        events.tap(vk::PrintScreen);
        EXPECT_TRUE(keys.read(vk::PrintScreen).newPress);  // the waiting press, the key unread
        keyboard.down = {vk::PrintScreen};                 // the next tap, meanwhile
        keys.ticked();
        EXPECT_FALSE(keys.pressesWaiting());
        for (int n = 0; n < queuedTaps; ++n) events.tap(vk::PrintScreen);
        for (int n = 0; n < queuedTaps; ++n) {
            SCOPED_TRACE(n);
            EXPECT_TRUE(keys.pressedSinceTick(vk::PrintScreen));
            keys.ticked();
        }
        EXPECT_FALSE(keys.pressesWaiting());
    }
}

TEST(KeyWatch, WaitingPressesAreBounded) {
    fake::FakeKeyboard keyboard;
    KeyWatch keys(keyboard);
    for (unsigned n = 0; n < KeyWatch::MaxWaitingPresses + 5; ++n) {
        keys.keyEvent(vk::PrintScreen, true, false);
        keys.keyEvent(vk::PrintScreen, false, false);
    }
    unsigned ticks = 0;
    for (; keys.pressesWaiting() && ticks < 100; ++ticks) keys.ticked();
    EXPECT_EQ(ticks, KeyWatch::MaxWaitingPresses);
}

TEST(TickCadence, NextTick) {
    using C = TickCadence;
    struct Row {
        TickNeeds needs;
        C cadence;
    };
    const Row rows[] = {
        {{false, false, false, false, false}, C::Fast},  // polling
        {{true, false, false, false, false}, C::Off},    // nothing to do: no timer
        {{true, true, false, false, false}, C::Fast},   {{true, false, true, false, false}, C::Fast},
        {{true, false, false, true, false}, C::Fast},   {{true, false, false, false, true}, C::Slow},
        {{true, false, true, false, true}, C::Fast},
    };
    for (const Row& row : rows) {
        const TickNeeds& n = row.needs;
        EXPECT_EQ(NextTick(n), row.cadence) << n.keyEvents << n.asked << n.keysDown << n.workPending << n.slowWork;
    }
}

}  // namespace
}  // namespace pixmerle
