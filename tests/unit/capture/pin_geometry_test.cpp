// A pinned picture's pure parts: its fit and place, the zoom steps and anchor, the window cut to
// the work area and the part drawn there, and the command of each key and menu item.
#include <gtest/gtest.h>

#include "capture/pin_commands.h"
#include "capture/pin_geometry.h"

namespace pixmerle {
namespace {

constexpr ScreenRect SmallMonitor{0, 0, 1024, 738};      // 1024 × 768 with a taskbar
constexpr ScreenRect LargeMonitor{-2560, -40, 0, 1360};  // 2560 × 1440 left of the primary, its taskbar at the top

TEST(PinGeometry, FitsTheWorkAreaOfSmallAndLargeMonitors) {
    struct Case {
        PixelSize picture;
        ScreenRect area;
        PixelSize fitted;
    };
    for (const Case& c : {
             Case{{400, 300}, SmallMonitor, {400, 300}},      // real size
             Case{{1024, 738}, SmallMonitor, {1024, 738}},    // exactly the work area
             Case{{1024, 768}, SmallMonitor, {984, 738}},     // the whole screen: by its height
             Case{{2049, 100}, SmallMonitor, {1024, 50}},     // wide and odd: by its width
             Case{{3, 5001}, SmallMonitor, {1, 738}},         // a sliver stays a pixel wide
             Case{{1023, 767}, SmallMonitor, {984, 738}},     // odd sizes round, never past the area
             Case{{2560, 1440}, LargeMonitor, {2489, 1400}},  // a full capture of that monitor
             Case{{1024, 768}, LargeMonitor, {1024, 768}},    // small on the large one
             Case{{5121, 1401}, LargeMonitor, {2560, 700}},   // larger both ways: by the tighter side
             Case{{0, 0}, SmallMonitor, {1, 1}},              // nothing: the least window there is
         }) {
        const PixelSize area{c.area.right - c.area.left, c.area.bottom - c.area.top};
        const PixelSize fitted = FitInside(c.picture, area);
        EXPECT_EQ(fitted, c.fitted) << c.picture.width << "x" << c.picture.height;
        EXPECT_LE(fitted.width, area.width);
        EXPECT_LE(fitted.height, area.height);
    }
}

TEST(PinGeometry, PlacedWhereCapturedOrCentredAndKeptInside) {
    struct Case {
        const char* what;
        PixelSize picture;
        ScreenPoint origin;
        ScreenRect area;
        ScreenRect expected;
    };
    for (const Case& c : {
             Case{"an area at its place", {200, 100}, {300, 400}, SmallMonitor, {300, 400, 500, 500}},
             Case{"a window past the right edge", {200, 100}, {900, -20}, SmallMonitor, {824, 0, 1024, 100}},
             Case{"under the taskbar", {200, 100}, {10, 700}, SmallMonitor, {10, 638, 210, 738}},
             Case{"the screen: fitted and centred", {1024, 768}, {0, 0}, SmallMonitor, {20, 0, 1004, 738}},
             Case{"on the other monitor", {300, 200}, {-1000, 500}, LargeMonitor, {-1000, 500, -700, 700}},
             Case{"that monitor's screen", {2560, 1440}, {-2560, 0}, LargeMonitor, {-2525, -40, -36, 1360}},
         }) {
        EXPECT_EQ(PinPlacement(c.picture, c.origin, c.area), c.expected) << c.what;
    }
}

TEST(PinGeometry, WheelStepsThroughRealSizeWithinTheBounds) {
    struct Case {
        double scale;
        int notches;
        double expected;
    };
    for (const Case& c : {
             Case{1.0, 1, 1.25},
             Case{1.0, -1, 0.75},
             Case{1.0, 2, 1.5},
             Case{1.0, -3, 0.5},
             Case{0.43, 1, 0.5},  // a fitted pin goes to the steps on either side
             Case{0.43, -1, 0.33},
             Case{8.0, 1, 8.0},
             Case{0.1, -1, 0.1},
             Case{1.0, 40, MaxPinZoom},
             Case{1.0, -40, MinPinZoom},
             Case{0.8, 0, 0.8},
             Case{20.0, 0, MaxPinZoom},
         }) {
        EXPECT_DOUBLE_EQ(NextZoom(c.scale, c.notches), c.expected) << c.scale << " " << c.notches;
    }
    // Up then down again comes back to real size.
    EXPECT_DOUBLE_EQ(NextZoom(NextZoom(1.0, 5), -5), 1.0);
}

TEST(PinGeometry, ZoomKeepsThePixelUnderThePointer) {
    const PixelSize picture{200, 100};
    const ScreenRect shown{100, 100, 300, 200};
    struct Case {
        ScreenPoint anchor;
        double scale;
        ScreenRect expected;
    };
    for (const Case& c : {
             Case{{150, 150}, 2.0, {50, 50, 450, 250}},    // a quarter across, half down
             Case{{100, 100}, 2.0, {100, 100, 500, 300}},  // the corner stays
             Case{{300, 200}, 0.5, {200, 150, 300, 200}},  // the far corner stays
             Case{{200, 150}, 0.1, {190, 145, 210, 155}},  // the least zoom about the middle
         }) {
        EXPECT_EQ(ZoomAbout(shown, picture, c.scale, c.anchor), c.expected);
    }
}

TEST(PinGeometry, ADraggedPinStaysWithinReach) {
    struct Case {
        ScreenRect shown;
        ScreenRect expected;
    };
    for (const Case& c : {
             Case{{10, 10, 210, 110}, {10, 10, 210, 110}},          // inside: as it is
             Case{{-500, 10, -300, 110}, {-168, 10, 32, 110}},      // off the left: its right 32 px in
             Case{{1100, 800, 1300, 900}, {992, 706, 1192, 806}},   // off the corner: 32 px in each way
             Case{{-50, -50, -30, -30}, {0, 0, 20, 20}},            // smaller than the margin: all of it
             Case{{-3000, 0, 3000, 2000}, {-3000, 0, 3000, 2000}},  // zoomed past the area: as it is
         }) {
        EXPECT_EQ(KeptReachable(c.shown, SmallMonitor), c.expected);
    }
}

TEST(PinGeometry, TheWindowIsThePartInTheWorkAreaAndDrawsThatPart) {
    struct Case {
        const char* what;
        ScreenRect shown;
        PixelSize picture;
        ScreenRect window;
        PinDrawPart part;
    };
    for (const Case& c : {
             Case{"real size", {10, 20, 210, 120}, {200, 100}, {10, 20, 210, 120}, {0, 0, 200, 100, 0, 0, 200, 100}},
             Case{"cut on the left at real size",
                  {-50, 0, 150, 100},
                  {200, 100},
                  {0, 0, 150, 100},
                  {50, 0, 150, 100, 0, 0, 150, 100}},
             Case{"halved", {0, 0, 100, 50}, {200, 100}, {0, 0, 100, 50}, {0, 0, 200, 100, 0, 0, 100, 50}},
             Case{"doubled and cut at a pixel's middle",
                  {-3, -1, 397, 199},
                  {200, 100},
                  {0, 0, 397, 199},
                  {1, 0, 199, 100, -1, -1, 398, 200}},
             Case{"zoomed past the area",
                  {-1000, -1000, 2200, 1400},
                  {400, 300},
                  {0, 0, 1024, 738},
                  {125, 125, 128, 93, 0, 0, 1024, 744}},
         }) {
        EXPECT_EQ(PinWindowRect(c.shown, SmallMonitor), c.window) << c.what;
        EXPECT_EQ(PinDrawPartOf(c.shown, c.picture, c.window), c.part) << c.what;
    }
}

TEST(PinCommands, KeysAndMenuItemsMapToTheirCommands) {
    struct Case {
        int key;
        bool ctrl;
        PinCommand command;
    };
    for (const Case& c : {
             Case{0x1B, false, PinCommand::Close},
             Case{0x1B, true, PinCommand::Close},
             Case{'C', true, PinCommand::Copy},
             Case{'S', true, PinCommand::Save},
             Case{'0', true, PinCommand::RealSize},
             Case{0x60, true, PinCommand::RealSize},  // the keypad's 0
             Case{'C', false, PinCommand::None},
             Case{'S', false, PinCommand::None},
             Case{'0', false, PinCommand::None},
             Case{'P', true, PinCommand::None},
             Case{0x0D, false, PinCommand::None},
         }) {
        EXPECT_EQ(PinCommandForKey(c.key, c.ctrl), c.command) << c.key << " " << c.ctrl;
    }

    struct Item {
        const char* english;
        const char* russian;
        const char* shortcut;
        PinCommand command;
    };
    const Item items[] = {
        {"Copy", "Копировать", "Ctrl+C", PinCommand::Copy},
        {"Save...", "Сохранить...", "Ctrl+S", PinCommand::Save},
        {"Real size", "Реальный размер", "Ctrl+0", PinCommand::RealSize},
        {"", "", "", PinCommand::None},
        {"Close", "Закрыть", "Esc", PinCommand::Close},
    };
    const PinMenu english = PinContextMenu(Language::English);
    const PinMenu russian = PinContextMenu(Language::Russian);
    ASSERT_EQ(english.items.size(), std::size(items));
    ASSERT_EQ(russian.items.size(), std::size(items));
    for (std::size_t i = 0; i < std::size(items); ++i) {
        EXPECT_EQ(english.items[i].caption, items[i].english);
        EXPECT_EQ(russian.items[i].caption, items[i].russian);
        EXPECT_EQ(english.items[i].shortcut, items[i].shortcut);
        EXPECT_EQ(english.items[i].separator, items[i].command == PinCommand::None);
        EXPECT_EQ(PinMenuCommand(english, static_cast<int>(i)), items[i].command);
    }
    EXPECT_EQ(PinMenuCommand(english, -1), PinCommand::None);
    EXPECT_EQ(PinMenuCommand(english, 5), PinCommand::None);
}

}  // namespace
}  // namespace pixmerle
