/*
 * Replays mouse steps on a frame geometry and compares the frame, band, cursor and drag mode it
 * ends with. Play feeds a list of steps to one object, and After puts further steps behind a frame
 * already drawn, so a row reads as one continuous use of the mouse. ClassifyHover is checked on
 * its own, as a function of a frame and a point, while the object is checked by what a sequence
 * leaves behind. In the rows that grab a finished frame, a move to the spot comes before the press
 * there, as with a real pointer.
 */
#include "capture/frame_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pixmerle {
namespace {

// 'p' press, 'm' move, 'r' release.
struct Step {
    // A release has no position: {'r'} leaves x and y at 0, and Play does not read them.
    char op;
    int x = 0;
    int y = 0;
};

// The steps run in list order on the same object, so each one starts from the state the last one
// left. Any other letter does nothing.
void Play(FrameGeometry& g, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        if (s.op == 'p') g.press(s.x, s.y);
        if (s.op == 'm') g.move(s.x, s.y);
        if (s.op == 'r') g.release();
    }
}

// A 100 x 100 frame covering x and y from 100 to 199.
const std::vector<Step> Square{{'p', 100, 100}, {'m', 200, 200}, {'r'}};

// The first list is taken by value, so the shared Square stays as it is while its copy grows.
std::vector<Step> After(std::vector<Step> first, const std::vector<Step>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

TEST(FrameGeometry, DragsOnA1024By768Window) {
    struct Case {
        std::string what;
        std::vector<Step> steps;
        Frame frame;
        HitZone zone = HitZone::None;
    };
    // Far edges are exclusive: Square runs from 100 to 200 and is 100 wide, so a 200 x 100 frame
    // pushed to the far corner stops at 1024 - 200 = 824 and 768 - 100 = 668. A dragged side goes
    // to the pointer itself: the left side pulled to 300 passes the fixed side at 200, which gives
    // left 200, width 100 and the opposite zone.
    const std::vector<Case> cases{
        {"drawn up and left, anchor pixel excluded", {{'p', 100, 100}, {'m', 50, 80}, {'r'}}, {50, 80, 50, 20, true}},
        {"drawn down and right", Square, {100, 100, 100, 100, true}},
        {"a click shows nothing", {{'p', 50, 50}, {'r'}}, {50, 50, 0, 0, false}},
        {"one pixel wide is discarded", {{'p', 10, 10}, {'m', 11, 60}, {'r'}}, {10, 10, 1, 50, false}},
        {"one pixel high is discarded", {{'p', 10, 10}, {'m', 60, 11}, {'r'}}, {10, 10, 50, 1, false}},
        {"moved far bottom-right stops at the edges",
         {{'p', 100, 100}, {'m', 300, 200}, {'r'}, {'m', 200, 150}, {'p', 200, 150}, {'m', 5000, 5000}, {'r'}},
         {824, 668, 200, 100, true}},
        {"moved far top-left stops at the edges",
         After(Square, {{'m', 150, 150}, {'p', 150, 150}, {'m', -900, -900}, {'r'}}),
         {0, 0, 100, 100, true}},
        {"left band dragged across the anchor",
         After(Square, {{'m', 101, 150}, {'p', 101, 150}, {'m', 300, 150}}),
         {200, 100, 100, 100, true},
         HitZone::RightEdge},
        {"and back again",
         After(Square, {{'m', 101, 150}, {'p', 101, 150}, {'m', 300, 150}, {'m', 150, 150}}),
         {150, 100, 50, 100, true},
         HitZone::LeftEdge},
        {"outermost right column moved one pixel keeps the width",
         After(Square, {{'m', 199, 150}, {'p', 199, 150}, {'m', 200, 150}}),
         {100, 100, 100, 100, true},
         HitZone::RightEdge},
        {"top-left corner dragged past both anchors",
         After(Square, {{'m', 100, 100}, {'p', 100, 100}, {'m', 250, 260}}),
         {200, 200, 50, 60, true},
         HitZone::BottomRight},
        {"5 x 50 pressed in the middle resizes the right side",
         {{'p', 100, 100}, {'m', 105, 150}, {'r'}, {'m', 102, 125}, {'p', 102, 125}, {'m', 120, 125}},
         {100, 100, 20, 50, true},
         HitZone::RightEdge},
        {"50 x 5 pressed in the middle resizes the bottom side",
         {{'p', 100, 100}, {'m', 150, 105}, {'r'}, {'m', 125, 102}, {'p', 125, 102}, {'m', 125, 130}},
         {100, 100, 50, 30, true},
         HitZone::BottomEdge},
        // The frame a release hid keeps its geometry; a press inside it starts a new frame.
        {"press inside a just-hidden frame",
         {{'p', 100, 100}, {'m', 101, 200}, {'r'}, {'p', 100, 150}},
         {100, 150, 0, 0, true}},
        {"drawing is clamped to the window", {{'p', 1000, 700}, {'m', 5000, 5000}}, {1000, 700, 24, 68, true}},
        {"drawing is clamped at the origin", {{'p', 10, 20}, {'m', -50, -60}}, {0, 0, 10, 20, true}},
        // A press on another window of the program, outside this one (a second monitor).
        {"a press outside starts at the nearest edge", {{'p', 39, -64}, {'m', 60, 30}}, {39, 0, 21, 30, true}},
        {"a press past the far corner", {{'p', 1100, 900}, {'m', 1000, 700}}, {1000, 700, 24, 68, true}},
        {"resizing is clamped to the window",
         After(Square, {{'m', 199, 199}, {'p', 199, 199}, {'m', 3000, 3000}}),
         {100, 100, 924, 668, true},
         HitZone::BottomRight},
    };
    for (const Case& c : cases) {
        // A new object for each row, or the frame and zone of one row would carry over into the
        // next.
        FrameGeometry g(1024, 768);
        Play(g, c.steps);
        // The whole frame is compared, so a hidden one must still have the expected rectangle.
        EXPECT_EQ(g.frame(), c.frame) << c.what;
        // None in a row means that its zone is not compared, not that it has to be None.
        if (c.zone != HitZone::None) {
            EXPECT_EQ(g.zone(), c.zone) << c.what;
        }
    }
}

TEST(FrameGeometry, BandsAndTheirOrder) {
    struct Case {
        Frame frame;
        int x;
        int y;
        HitZone zone;
        FrameCursor cursor;
    };
    // The frame covers 100 to 199 and its bands are three pixels deep: column 102 is still the
    // left band, 103 is interior, and 197 is already the right band.
    const Frame big{100, 100, 100, 100, true};
    const Frame tiny{0, 0, 4, 4, true};
    // The left band is columns 0 to 2 and the right band 2 to 4: column 2 lies in both and counts
    // as right, column 1 is left only. In the 4 x 4 frame the right band starts at column 1, so
    // only column 0 remains left.
    const Frame five{0, 0, 5, 5, true};
    for (const Case& c : {
             Case{big, 103, 103, HitZone::None, FrameCursor::SizeAll},
             Case{big, 102, 150, HitZone::LeftEdge, FrameCursor::SizeWE},
             Case{big, 197, 150, HitZone::RightEdge, FrameCursor::SizeWE},
             Case{big, 150, 102, HitZone::TopEdge, FrameCursor::SizeNS},
             Case{big, 150, 197, HitZone::BottomEdge, FrameCursor::SizeNS},
             Case{big, 101, 101, HitZone::TopLeft, FrameCursor::SizeNWSE},
             Case{big, 198, 101, HitZone::TopRight, FrameCursor::SizeNESW},
             Case{big, 101, 198, HitZone::BottomLeft, FrameCursor::SizeNESW},
             Case{big, 199, 199, HitZone::BottomRight, FrameCursor::SizeNWSE},
             // Under six pixels the bands overlap: bottom beats top, right beats left.
             Case{tiny, 1, 1, HitZone::BottomRight, FrameCursor::SizeNWSE},
             Case{tiny, 0, 0, HitZone::TopLeft, FrameCursor::SizeNWSE},
             Case{five, 2, 2, HitZone::BottomRight, FrameCursor::SizeNWSE},
             Case{five, 1, 2, HitZone::BottomLeft, FrameCursor::SizeNESW},
             Case{five, 2, 1, HitZone::TopRight, FrameCursor::SizeNESW},
             Case{five, 1, 1, HitZone::TopLeft, FrameCursor::SizeNWSE},
             Case{{0, 0, 5, 50, true}, 2, 25, HitZone::RightEdge, FrameCursor::SizeWE},
             Case{{0, 0, 50, 5, true}, 25, 2, HitZone::BottomEdge, FrameCursor::SizeNS},
         }) {
        // No earlier hover plays a part here, so a point in the interior gives None.
        const Hover h = ClassifyHover(c.frame, c.x, c.y);
        EXPECT_EQ(h.zone, c.zone) << c.x << "," << c.y << " in " << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(h.cursor, c.cursor) << c.x << "," << c.y << " in " << c.frame.width << "x" << c.frame.height;
    }
}

TEST(FrameGeometry, HoverSetsOneFlagAndTheInteriorKeepsTheZone) {
    FrameGeometry g(1024, 768);
    Play(g, After(Square, {{'m', 101, 150}}));
    EXPECT_TRUE(g.overBorder());
    EXPECT_FALSE(g.overInterior());
    EXPECT_EQ(g.cursor(), FrameCursor::SizeWE);
    // From the left band into the interior: the flags swap and the cursor changes, but the zone
    // stays LeftEdge. So zone() alone does not tell whether the pointer is on a band.
    g.move(150, 150);
    EXPECT_TRUE(g.overInterior());
    EXPECT_FALSE(g.overBorder());
    EXPECT_EQ(g.zone(), HitZone::LeftEdge);
    EXPECT_EQ(g.cursor(), FrameCursor::SizeAll);
    g.move(500, 500);  // outside: nothing changes
    EXPECT_TRUE(g.overInterior());
    EXPECT_EQ(g.cursor(), FrameCursor::SizeAll);
}

TEST(FrameGeometry, ReleaseEndsEveryDragAndResetHidesTheFrame) {
    FrameGeometry g(1024, 768);
    // The press lands in the interior of a visible frame, so it starts a move instead of a new
    // drawing.
    Play(g, After(Square, {{'m', 150, 150}, {'p', 150, 150}}));
    EXPECT_EQ(g.mode(), DragMode::Moving);
    g.release();
    EXPECT_EQ(g.mode(), DragMode::None);
    EXPECT_TRUE(g.frame().visible);
    // Unlike a release that hides a frame, a reset also replaces the rectangle, with a single
    // pixel outside the window.
    g.reset();
    EXPECT_EQ(g.frame(), (Frame{-2, -2, 1, 1, false}));
}

}  // namespace
}  // namespace pixmerle
