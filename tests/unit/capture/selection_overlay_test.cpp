// What the selection window draws over the frozen picture: where the readout, the loupe, the
// hint and the handles go, what they say, and what a change repaints.
#include <gtest/gtest.h>

#include <algorithm>

#include "capture/selection_overlay.h"

namespace pixmerle {
namespace {

// Seven pixels per byte and a 12-pixel line: enough to tell the boxes' sizes apart.
TextSize measure(std::string_view text) { return {static_cast<int>(text.size()) * 7, 12}; }

Frame F(int l, int t, int w, int h) { return {l, t, w, h, true}; }

struct ReadoutCase {
    const char* name;
    Frame frame;
    int pointerX;
    int pointerY;
    Box expected;
};

// A 40 x 16 readout 8 pixels from the frame on a 200 x 100 screen.
TEST(SelectionOverlay, ReadoutSitsAtTheOutsideCornerAndFlipsNearTheEdges) {
    const ReadoutCase cases[] = {
        {"middle: above the top-left corner", F(80, 40, 30, 20), 110, 60, {80, 16, 40, 16}},
        {"top edge: below the frame", F(80, 5, 30, 20), 110, 25, {80, 33, 40, 16}},
        {"top-left corner: below, at the left", F(0, 0, 30, 20), 30, 20, {0, 28, 40, 16}},
        {"top-right corner: below, slid left", F(185, 0, 15, 20), 200, 20, {160, 28, 40, 16}},
        {"bottom-left corner: above", F(0, 70, 30, 30), 30, 100, {0, 46, 40, 16}},
        {"bottom-right corner: above, slid left", F(170, 80, 30, 20), 199, 99, {160, 56, 40, 16}},
        {"right edge: slid left", F(180, 40, 15, 20), 195, 60, {160, 16, 40, 16}},
        {"the whole height: inside the top-left corner", F(80, 0, 30, 100), 110, 99, {88, 8, 40, 16}},
        {"the whole screen: inside", F(0, 0, 200, 100), 199, 99, {8, 8, 40, 16}},
        {"the pointer above: below instead", F(80, 40, 30, 20), 85, 20, {80, 68, 40, 16}},
    };
    for (const ReadoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Box b = PlaceReadout(c.frame, 40, 16, 200, 100, c.pointerX, c.pointerY, 8);
        EXPECT_EQ(b, c.expected);
        EXPECT_GE(b.left, 0);
        EXPECT_LE(b.right(), 200);
        EXPECT_GE(b.top, 0);
        EXPECT_LE(b.bottom(), 100);
    }
}

TEST(SelectionOverlay, ReadoutSaysTheSizeAndWhileDrawingOrMovingTheCorner) {
    OverlayInput in;
    in.frame = F(10, 20, 300, 200);
    in.screenWidth = 1280;
    in.screenHeight = 1024;
    const struct {
        DragMode mode;
        std::vector<std::string> lines;
    } cases[] = {
        {DragMode::None, {"300 \xC3\x97 200"}},
        {DragMode::Resizing, {"300 \xC3\x97 200"}},
        {DragMode::Drawing, {"300 \xC3\x97 200", "10, 20"}},
        {DragMode::Moving, {"300 \xC3\x97 200", "10, 20"}},
    };
    for (const auto& c : cases) {
        in.mode = c.mode;
        const Overlay o = LayOutOverlay(in, measure);
        EXPECT_TRUE(o.readoutShown);
        EXPECT_EQ(o.readoutLines, c.lines);
        const int padding = o.metrics.padding;
        EXPECT_EQ(o.readout.height, static_cast<int>(c.lines.size()) * 12 + 2 * padding);
        EXPECT_EQ(o.readout.width, 10 * 7 + 2 * padding);  // "300 × 200" is 10 bytes, the sign two
    }
    in.frame.visible = false;
    EXPECT_FALSE(LayOutOverlay(in, measure).readoutShown);
}

struct LoupeCase {
    const char* name;
    int x;
    int y;
    Box expected;
};

// A 50 x 60 loupe 10 pixels from the pointer on a 200 x 150 screen.
TEST(SelectionOverlay, LoupeStaysOnTheScreenAndOffThePointerNearEachCorner) {
    const LoupeCase cases[] = {
        {"top-left", 20, 20, {31, 31, 50, 60}},     {"top-right", 190, 20, {130, 31, 50, 60}},
        {"bottom-left", 20, 140, {31, 70, 50, 60}}, {"bottom-right", 199, 149, {139, 79, 50, 60}},
        {"middle", 100, 70, {111, 81, 50, 60}},     {"corner pixel (0, 0)", 0, 0, {11, 11, 50, 60}},
    };
    for (const LoupeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Box b = PlaceLoupe(c.x, c.y, 50, 60, 200, 150, 10);
        EXPECT_EQ(b, c.expected);
        EXPECT_FALSE(b.contains(c.x, c.y));
    }
    // Room on one axis only is still apart from the pointer.
    const Box narrow = PlaceLoupe(30, 40, 50, 60, 60, 150, 10);
    EXPECT_FALSE(narrow.empty());
    EXPECT_FALSE(narrow.contains(30, 40));
    // A screen with no such place shows no loupe rather than one over the pointer.
    EXPECT_TRUE(PlaceLoupe(30, 35, 50, 60, 60, 70, 10).empty());
    EXPECT_TRUE(PlaceLoupe(10, 10, 50, 60, 40, 150, 10).empty());
}

TEST(SelectionOverlay, LoupeShowsWhileAimingOnly) {
    OverlayInput in;
    in.screenWidth = 1280;
    in.screenHeight = 1024;
    in.pointerInside = true;
    in.pointerX = 300;
    in.pointerY = 200;
    in.pointerColor = {0xC0, 0x30, 0x10};
    const struct {
        const char* name;
        bool frameShown;
        DragMode mode;
        bool enabled;
        bool inside;
        bool shown;
    } cases[] = {
        {"before a frame", false, DragMode::None, true, true, true},
        {"drawing", true, DragMode::Drawing, true, true, true},
        {"resizing", true, DragMode::Resizing, true, true, true},
        {"moving", true, DragMode::Moving, true, true, false},
        {"over a finished frame", true, DragMode::None, true, true, false},
        {"turned off", false, DragMode::None, false, true, false},
        {"pointer not seen or outside", false, DragMode::None, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        in.frame = {100, 100, 200, 100, c.frameShown};
        in.mode = c.mode;
        in.loupeEnabled = c.enabled;
        in.pointerInside = c.inside;
        const Overlay o = LayOutOverlay(in, measure);
        EXPECT_EQ(o.loupeShown, c.shown);
        if (!o.loupeShown) continue;
        EXPECT_EQ(o.loupeLines, (std::vector<std::string>{"300, 200", "#C03010"}));
        EXPECT_FALSE(o.loupe.contains(300, 200));
        // The grid: 15 square cells of 8 pixels at 96 DPI, inside the loupe.
        EXPECT_EQ(o.loupeGrid.width, 15 * 8);
        EXPECT_EQ(o.loupeGrid.height, 15 * 8);
        EXPECT_GE(o.loupeGrid.left, o.loupe.left);
        EXPECT_LE(o.loupeGrid.right(), o.loupe.right());
        EXPECT_LE(o.loupeGrid.bottom() + 2 * 12, o.loupe.bottom());
    }
}

TEST(SelectionOverlay, EverythingScalesWithTheDpi) {
    OverlayInput in;
    in.frame = F(500, 400, 300, 200);
    in.screenWidth = 3840;
    in.screenHeight = 2160;
    in.pointerInside = true;
    in.pointerX = 800;
    in.pointerY = 600;
    in.mode = DragMode::Drawing;
    in.hintShown = true;
    in.hintText = "hint";
    const Overlay at96 = LayOutOverlay(in, measure);
    in.dpi = 192;
    const Overlay at192 = LayOutOverlay(in, measure);
    EXPECT_EQ(at96.metrics.handle, 7);
    EXPECT_EQ(at192.metrics.handle, 15);  // odd, so it centres on the line
    EXPECT_EQ(at192.handles.front().width, 15);
    EXPECT_EQ(at192.loupeGrid.width, 2 * at96.loupeGrid.width);
    EXPECT_EQ(at192.metrics.loupeGap, 2 * at96.metrics.loupeGap);
    EXPECT_EQ(at192.readout.width - at96.readout.width, 2 * at96.metrics.padding);
    EXPECT_EQ(at192.hint.top, 2 * at96.hint.top);
}

TEST(SelectionOverlay, HintAtTheTopCentreUntilItGoes) {
    OverlayInput in;
    in.screenWidth = 1280;
    in.screenHeight = 1024;
    in.hintShown = true;
    in.hintText = "Drag to select an area";  // 22 bytes
    const Overlay o = LayOutOverlay(in, measure);
    ASSERT_TRUE(o.hintShown);
    EXPECT_EQ(o.hint.width, 22 * 7 + 4 * o.metrics.padding);
    EXPECT_EQ(o.hint.left + o.hint.width / 2, 640);
    EXPECT_EQ(o.hint.top, o.metrics.hintTop);
    EXPECT_EQ(PlaceHint(300, 20, 200, 24), (Box{0, 24, 300, 20}));  // wider than the screen: from its left
    in.hintShown = false;
    EXPECT_FALSE(LayOutOverlay(in, measure).hintShown);
}

TEST(SelectionOverlay, HandlesMarkTheCornersAndTheMiddlesOfLongSides) {
    const std::vector<Box> big = HandleBoxes(F(10, 20, 100, 50), 7);
    ASSERT_EQ(big.size(), 8u);
    // Centred on the light line just outside the frame: column 9 / 110, row 19 / 70.
    EXPECT_EQ(big[0], (Box{6, 16, 7, 7}));
    EXPECT_EQ(big[3], (Box{107, 67, 7, 7}));
    EXPECT_EQ(big[4], (Box{56, 16, 7, 7}));                    // top middle
    EXPECT_EQ(big[7], (Box{107, 41, 7, 7}));                   // right middle
    EXPECT_EQ(HandleBoxes(F(10, 20, 100, 10), 7).size(), 6u);  // too low for side handles
    EXPECT_EQ(HandleBoxes(F(10, 20, 10, 10), 7).size(), 4u);
    // The lines lie around the frame's pixels, which stay visible.
    const auto lines = FrameLines(F(10, 20, 100, 50));
    for (const Box& line : lines) EXPECT_FALSE(line.intersects({10, 20, 100, 50}));
    EXPECT_EQ(lines[3], (Box{110, 18, 2, 54}));
}

TEST(SelectionOverlay, AChangeRepaintsTheOldAndNewPlacesOfWhatChangedOnly) {
    OverlayInput in;
    in.frame = F(100, 100, 1000, 600);
    in.mode = DragMode::Drawing;
    in.screenWidth = 3840;
    in.screenHeight = 2160;
    in.pointerInside = true;
    in.pointerX = 1100;
    in.pointerY = 700;
    const Overlay before = LayOutOverlay(in, measure);
    EXPECT_TRUE(ChangedBoxes(before, before).empty());

    // The pointer drags the corner 5 pixels right.
    in.frame.width += 5;
    in.pointerX += 5;
    const Overlay after = LayOutOverlay(in, measure);
    const std::vector<Box> boxes = ChangedBoxes(before, after);
    ASSERT_FALSE(boxes.empty());
    long long area = 0;
    for (const Box& b : boxes) {
        area += static_cast<long long>(b.width) * b.height;
        EXPECT_FALSE(b.contains(600, 400)) << "the frame's inside is repainted";
    }
    EXPECT_LT(area, 3840LL * 2160 / 50);  // a sliver of the screen
    const auto has = [&](const Box& b) { return std::find(boxes.begin(), boxes.end(), b) != boxes.end(); };
    EXPECT_TRUE(has(before.lines[3]) && has(after.lines[3]));  // the right side, old and new
    EXPECT_FALSE(has(before.lines[2]));                        // the left side stays
    EXPECT_TRUE(has(before.loupe) && has(after.loupe));
    EXPECT_TRUE(has(before.readout) && has(after.readout));  // its text changed

    // The hint going repaints its place.
    in.hintShown = true;
    in.hintText = "hint";
    const Overlay hinted = LayOutOverlay(in, measure);
    const std::vector<Box> gone = ChangedBoxes(hinted, after);
    EXPECT_EQ(gone, std::vector<Box>{hinted.hint});
}

TEST(SelectionOverlay, NearbyPiecesAreRepaintedTogetherFarOnesApart) {
    // The old and new right side of a large frame, its top side and, far away, its left side.
    const Box oldRight{1100, 98, 2, 604};
    const Box newRight{1105, 98, 2, 604};
    const Box top{98, 98, 1009, 2};
    const Box left{98, 98, 2, 604};
    const std::vector<Box> grouped = GroupBoxes({oldRight, newRight, {0, 0, 0, 5}, left, top}, 64 * 64);
    // The two right sides join (a 9 x 604 strip); the top joins the left side only up to the
    // slack, which a 1009 x 604 box exceeds by far.
    ASSERT_EQ(grouped.size(), 3u);
    EXPECT_EQ(grouped[0], (Box{1100, 98, 7, 604}));
    long long area = 0;
    for (const Box& b : grouped) area += static_cast<long long>(b.width) * b.height;
    EXPECT_LT(area, 10000);
    EXPECT_TRUE(GroupBoxes({}, 100).empty());
}

}  // namespace
}  // namespace pixmerle
