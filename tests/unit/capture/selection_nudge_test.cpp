// The selection window's arrows: move, grow and shrink the frame, within the window and
// never below 2 x 2.
#include <gtest/gtest.h>

#include "capture/selection_nudge.h"

namespace pixmerle {
namespace {

constexpr int WindowWidth = 200;
constexpr int WindowHeight = 100;

struct KeyCase {
    const char* name;
    int key;
    bool shift;
    bool ctrl;
    int dpi;
    Frame before;
    Frame after;
};

Frame Framed(int l, int t, int w, int h) { return {l, t, w, h, true}; }

TEST(SelectionKeys, ArrowsMoveGrowAndShrinkWithinTheLimits) {
    const KeyCase cases[] = {
        // Move by one pixel, or by ten times the DPI scale with Shift.
        {"left", vk::Left, false, false, 96, Framed(50, 40, 20, 10), Framed(49, 40, 20, 10)},
        {"right", vk::Right, false, false, 96, Framed(50, 40, 20, 10), Framed(51, 40, 20, 10)},
        {"up", vk::Up, false, false, 96, Framed(50, 40, 20, 10), Framed(50, 39, 20, 10)},
        {"down", vk::Down, false, false, 96, Framed(50, 40, 20, 10), Framed(50, 41, 20, 10)},
        {"shift right", vk::Right, true, false, 96, Framed(50, 40, 20, 10), Framed(60, 40, 20, 10)},
        {"shift up at 144 dpi", vk::Up, true, false, 144, Framed(50, 40, 20, 10), Framed(50, 25, 20, 10)},
        {"one pixel stays one at 144 dpi", vk::Left, false, false, 144, Framed(50, 40, 20, 10), Framed(49, 40, 20, 10)},
        // The frame stops at the window's edges.
        {"left at the edge", vk::Left, false, false, 96, Framed(0, 40, 20, 10), Framed(0, 40, 20, 10)},
        {"shift left near the edge", vk::Left, true, false, 96, Framed(5, 40, 20, 10), Framed(0, 40, 20, 10)},
        {"shift right near the edge", vk::Right, true, false, 96, Framed(175, 40, 20, 10), Framed(180, 40, 20, 10)},
        {"down at the edge", vk::Down, false, false, 96, Framed(50, 90, 20, 10), Framed(50, 90, 20, 10)},
        {"shift up near the edge", vk::Up, true, false, 96, Framed(50, 3, 20, 10), Framed(50, 0, 20, 10)},
        // Ctrl moves the right or bottom side: Left and Up shrink, Right and Down grow.
        {"ctrl right grows", vk::Right, false, true, 96, Framed(50, 40, 20, 10), Framed(50, 40, 21, 10)},
        {"ctrl left shrinks", vk::Left, false, true, 96, Framed(50, 40, 20, 10), Framed(50, 40, 19, 10)},
        {"ctrl down grows", vk::Down, false, true, 96, Framed(50, 40, 20, 10), Framed(50, 40, 20, 11)},
        {"ctrl up shrinks", vk::Up, false, true, 96, Framed(50, 40, 20, 10), Framed(50, 40, 20, 9)},
        {"ctrl shift right", vk::Right, true, true, 96, Framed(50, 40, 20, 10), Framed(50, 40, 30, 10)},
        {"ctrl shift down at 192 dpi", vk::Down, true, true, 192, Framed(50, 40, 20, 10), Framed(50, 40, 20, 30)},
        // Never below 2 x 2, never past the window.
        {"ctrl shift left stops at 2", vk::Left, true, true, 96, Framed(50, 40, 5, 10), Framed(50, 40, 2, 10)},
        {"ctrl left at 2", vk::Left, false, true, 96, Framed(50, 40, 2, 10), Framed(50, 40, 2, 10)},
        {"ctrl shift up stops at 2", vk::Up, true, true, 96, Framed(50, 40, 20, 7), Framed(50, 40, 20, 2)},
        {"ctrl shift right stops at the edge", vk::Right, true, true, 96, Framed(180, 40, 15, 10),
         Framed(180, 40, 20, 10)},
        {"ctrl down at the edge", vk::Down, false, true, 96, Framed(50, 90, 20, 10), Framed(50, 90, 20, 10)},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Nudge> nudge = NudgeForKey(c.key, c.shift, c.ctrl, c.dpi);
        ASSERT_TRUE(nudge.has_value());
        EXPECT_EQ(ApplyNudge(c.before, *nudge, WindowWidth, WindowHeight), c.after);
    }
}

TEST(SelectionKeys, OnlyTheArrowsNudge) {
    for (int key : {vk::M, 13, 27, 36, 65}) EXPECT_FALSE(NudgeForKey(key, false, false, 96)) << key;
}

TEST(SelectionKeys, TheGeometryTakesANudgeOnlyForAShownFrameAndNoDrag) {
    FrameGeometry g(WindowWidth, WindowHeight);
    const Nudge right = *NudgeForKey(vk::Right, false, false, 96);
    EXPECT_FALSE(g.nudge(right));  // no frame yet
    EXPECT_FALSE(g.frame().visible);

    g.press(10, 10);
    g.move(40, 30);
    EXPECT_FALSE(g.nudge(right));  // the drag owns the frame
    g.release();
    EXPECT_TRUE(g.nudge(right));
    EXPECT_EQ(g.frame(), Framed(11, 10, 30, 20));

    g.press(100, 50);  // a click: the release hides the frame
    g.release();
    EXPECT_FALSE(g.nudge(right));
}

}  // namespace
}  // namespace pixmerle
