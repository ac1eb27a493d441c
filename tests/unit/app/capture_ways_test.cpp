// Captures after a delay and with the pointer, asked for from the tray menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "capture/selection_form.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

using testing::Dword;
using testing::Sz;
using Values = std::map<std::string, RegistryValue>;

// The tray menu's items as Menus counts them (depth first), no countdown under way.
enum Choice {
    DelayedScreen = 4,
    DelayedWindow = 5,
    DelayedArea = 6,
    ThreeSeconds = 8,
    FiveSeconds = 9,
    TenSeconds = 10,
    PinLast = 11,
    Pointer = 12,
    CancelWhileCounting = 11,  // the item after the submenu while a countdown runs
};

class CaptureWays : public ::testing::Test, protected testing::Program {
protected:
    void SetUp() override {
        Values values{{"AutosaveEnabled", Dword(0)}, {"AutosaveBeep", Dword(0)}};
        start(&values);
        form().Timer1.tick();  // the icon
        fakes.grabber.screen = fake::MakeTestPicture(64, 48, 1);
        fakes.grabber.foreground = fake::MakeTestPicture(30, 20, 2);
    }
    void choose(int item) {
        fakes.menus.choice = item;
        form().IconMessage(516);
    }
    // Time passes; the countdown's timer ticks as the system would tick it.
    void wait(std::uint64_t ms) {
        for (std::uint64_t waited = 0; waited < ms; waited += 50) {
            fakes.clock.ms += 50;
            form().pipeline().delayTimer().tick();
        }
    }
    void press(std::initializer_list<int> keys) {
        fakes.keyboard.down = keys;
        form().Timer1.tick();
        fakes.keyboard.down.clear();
        form().Timer1.tick();
    }
    [[nodiscard]] std::string tip() const { return fakes.tray.calls.back().record.tip; }
    [[nodiscard]] int grabs() const { return fakes.grabber.screenGrabs + fakes.grabber.windowGrabs; }
};

struct DelayCase {
    int source;   // the submenu's item
    int seconds;  // chosen before
    int item;
};

class DelayedCapture : public CaptureWays, public ::testing::WithParamInterface<DelayCase> {};

// The grab comes at the end of the countdown, the tip back to the program's name before it; the
// window is the foreground one then, the area opens the selection on the screen frozen then.
TEST_P(DelayedCapture, GrabsAtTheEndWithTheCountdownGoneFirst) {
    const DelayCase c = GetParam();
    choose(c.item);
    EXPECT_EQ(form().pipeline().captureDelay(), c.seconds);
    choose(c.source);
    EXPECT_TRUE(form().pipeline().countingDown());
    EXPECT_EQ(tip(), "Pixmerle: capture in " + std::to_string(c.seconds) + " s");
    wait(static_cast<std::uint64_t>(c.seconds) * 1000 - 500);
    EXPECT_EQ(tip(), "Pixmerle: capture in 1 s");
    wait(400);
    // Hidden before the grab: the icon added again with its own tip, so no tooltip stays up.
    ASSERT_GE(fakes.tray.calls.size(), 2U);
    EXPECT_EQ(fakes.tray.calls.rbegin()[1].op, fake::FakeTray::Op::Remove);
    EXPECT_EQ(fakes.tray.calls.back().op, fake::FakeTray::Op::Add);
    EXPECT_EQ(tip(), "Pixmerle");
    EXPECT_TRUE(fakes.tray.shown);
    EXPECT_EQ(grabs(), 0);
    wait(100);
    EXPECT_FALSE(form().pipeline().countingDown());
    EXPECT_EQ(grabs(), 1);
    if (c.source == DelayedWindow) EXPECT_EQ(fakes.grabber.windowGrabs, 1);
    if (c.source == DelayedArea)
        EXPECT_EQ(app.selection()->handoff(), SelectionHandoff::Selecting);
    else
        EXPECT_TRUE(fake::SamePicture(form().pipeline().capture().view(), c.source == DelayedWindow
                                                                              ? fakes.grabber.foreground->view()
                                                                              : fakes.grabber.screen.view()));
}

INSTANTIATE_TEST_SUITE_P(Sources, DelayedCapture,
                         ::testing::Values(DelayCase{DelayedScreen, 3, ThreeSeconds},
                                           DelayCase{DelayedWindow, 5, FiveSeconds},
                                           DelayCase{DelayedArea, 10, TenSeconds}));

TEST_F(CaptureWays, ASecondRequestReplacesTheCountdown) {
    choose(DelayedScreen);
    wait(2000);
    choose(DelayedWindow);
    wait(4000);
    EXPECT_EQ(grabs(), 0);  // the first one's time passed
    wait(1000);
    EXPECT_EQ(fakes.grabber.windowGrabs, 1);
    EXPECT_EQ(fakes.grabber.screenGrabs, 0);
}

TEST_F(CaptureWays, EscOrTheMenuCancelsAndNothingIsGrabbed) {
    for (const bool byEsc : {true, false}) {
        choose(DelayedScreen);
        wait(1000);
        if (byEsc) {
            fakes.keyboard.down = {vk::Escape};
            wait(50);
            fakes.keyboard.down.clear();
        } else {
            choose(CancelWhileCounting);
            EXPECT_EQ(fakes.menus.offered.back()[4].caption, "Cancel the delayed capture");
        }
        EXPECT_FALSE(form().pipeline().countingDown()) << byEsc;
        EXPECT_EQ(tip(), "Pixmerle");
        wait(6000);
        EXPECT_EQ(grabs(), 0) << byEsc;
    }
}

TEST_F(CaptureWays, TheKeysCaptureWhileItCountsDown) {
    choose(DelayedScreen);
    wait(1000);
    press({vk::PrintScreen});
    EXPECT_EQ(fakes.grabber.screenGrabs, 1);
    EXPECT_TRUE(form().pipeline().countingDown());
    wait(4000);
    EXPECT_EQ(fakes.grabber.screenGrabs, 2);
}

// A 4 x 3 opaque shape with its hot spot at (1, 2).
PointerImage Arrow(ScreenPoint at) {
    PointerImage p;
    p.at = at;
    p.hotX = 1;
    p.hotY = 2;
    p.width = 4;
    p.height = 3;
    p.colour.assign(12, 0x00FF00FFU);
    p.keep.assign(12, 0);
    return p;
}

// Pixels of `a` that differ from `b`, as a box; empty: none.
ScreenRect Differences(const PictureView& a, const PictureView& b) {
    ScreenRect box{a.width, a.height, 0, 0};
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (PixelColor(a, x, y) != PixelColor(b, x, y)) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
    return box;
}

// With the item checked the picture differs from the screen only under the pointer, at its
// place in the screen or the window; unchecked it is the screen byte for byte.
TEST_F(CaptureWays, ThePointerIsInThePictureOnlyWhenChosen) {
    fakes.pointer.image = Arrow({10, 20});
    fakes.grabber.foregroundAt = {5, 8};
    press({vk::PrintScreen});
    EXPECT_TRUE(fake::SamePicture(form().pipeline().capture().view(), fakes.grabber.screen.view()));
    EXPECT_EQ(fakes.pointer.reads, 0);

    choose(Pointer);
    EXPECT_TRUE(form().pipeline().includesPointer());
    struct Case {
        std::initializer_list<int> keys;
        const PictureBuffer* screen;
        ScreenRect expected;
    };
    for (const Case c : {Case{{vk::PrintScreen}, &fakes.grabber.screen, {9, 18, 13, 21}},
                         Case{{vk::PrintScreen, vk::Alt}, &*fakes.grabber.foreground, {4, 10, 8, 13}}}) {
        fakes.clock.ms += 1000;
        press(c.keys);
        const ScreenRect got = Differences(form().pipeline().capture().view(), c.screen->view());
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.top, c.expected.top);
        EXPECT_EQ(got.right, c.expected.right);
        EXPECT_EQ(got.bottom, c.expected.bottom);
    }
}

// The delay is stored in seconds; anything but 3, 5 or 10 reads as 5.
TEST(CaptureDelaySetting, ReadsTheThreeChoicesAndDefaultsTheRest) {
    struct Case {
        RegistryValue stored;
        int seconds;
    };
    for (const Case& c : {Case{Dword(3), 3}, Case{Dword(10), 10}, Case{Dword(5), 5}, Case{Dword(7), 5},
                          Case{Dword(0), 5}, Case{Dword(0xFFFFFFFFU), 5}, Case{Sz("10"), 5}}) {
        testing::Program p;
        Values values{{"CaptureDelay", c.stored}, {"CapturePointer", Dword(1)}};
        p.start(&values);
        EXPECT_EQ(p.form().pipeline().captureDelay(), c.seconds);
        EXPECT_TRUE(p.form().pipeline().includesPointer());
        ASSERT_TRUE(p.form().settings().SaveSettings());
        ASSERT_NE(p.stored("CaptureDelay"), nullptr);
        EXPECT_EQ(p.stored("CaptureDelay")->data, Dword(static_cast<std::uint32_t>(c.seconds)).data);
    }
}

}  // namespace
}  // namespace pixmerle
