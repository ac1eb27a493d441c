// The marks as values: each tool's shape from a press, moves and a release; undo and redo;
// the burn of each, the redaction's blocks, and the piecewise marked screen against one burn.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "capture/mark_burn.h"
#include "capture/mark_editor.h"
#include "capture/marked_screen.h"
#include "tests/support/fake/fake_capture.h"
#include "tests/support/fake/fake_platform.h"

namespace pixmerle {
namespace {

struct ToolCase {
    const char* name;
    MarkTool tool;
    // The last point is given to both move and release, as the pointer reaches a spot before the
    // button goes up there.
    std::vector<std::pair<int, int>> points;  // the press, the moves, the release
    bool kept;
    Box bounds;  // of the mark kept
};

// Both corners belong to a mark: a box from (10, 20) to (40, 35) is 31 x 16, and it comes out the
// same when dragged from the other corner. Arrow and badge bounds reach past their points to hold
// the head and the circle. The badge stays centred on its press at (30, 30), from 17 to 43,
// although the release is at (80, 80).
TEST(MarkEditor, EachToolShapesItsMarkFromThePressMovesAndRelease) {
    const ToolCase cases[] = {
        {"box", MarkTool::Box, {{10, 20}, {30, 30}, {40, 35}}, true, {10, 20, 31, 16}},
        {"box dragged up and left", MarkTool::Box, {{40, 35}, {10, 20}}, true, {10, 20, 31, 16}},
        {"box of a click", MarkTool::Box, {{10, 20}, {12, 21}}, false, {}},
        {"redaction", MarkTool::Redaction, {{5, 5}, {50, 9}, {60, 40}}, true, {5, 5, 56, 36}},
        {"arrow: tip at the release, head around it", MarkTool::Arrow, {{10, 50}, {100, 50}}, true, {8, 33, 110, 35}},
        {"arrow of a click", MarkTool::Arrow, {{10, 50}, {11, 51}}, false, {}},
        {"badge: a click, centred", MarkTool::Badge, {{30, 30}, {80, 80}}, true, {17, 17, 27, 27}},
    };
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake::FakeTextPainter text;
        MarkEditor editor(text);
        editor.choose(c.tool);
        editor.press(c.points.front().first, c.points.front().second);
        for (std::size_t i = 1; i < c.points.size(); ++i) editor.move(c.points[i].first, c.points[i].second);
        editor.release(c.points.back().first, c.points.back().second);
        // The release ends the drawing in either case: the mark is kept or dropped, and never
        // stays half drawn.
        EXPECT_FALSE(editor.drawing());
        ASSERT_EQ(editor.marks().size(), c.kept ? 1U : 0U);
        // A dropped mark leaves the list empty, so front() below would have nothing to refer to.
        if (!c.kept) continue;
        const Mark& m = editor.marks().front();
        EXPECT_EQ(m.tool, c.tool);
        EXPECT_EQ(m.color, MarkPalette[0]);  // red first
        EXPECT_EQ(MarkBounds(m), c.bounds);
    }
}

// Sizes scale from 96 dpi and are rounded: at 144 dpi the stroke is 3 x 1.5 = 4.5, so 5, and at 72
// dpi 2.25, so 2. The block would be 9 at 72 dpi but is held at 12, while the badge radius does go
// down to 9.
TEST(MarkEditor, SizesFollowTheDpiAndARedactionBlockIsNeverUnderTwelvePixels) {
    for (const auto& [dpi, stroke, block, radius] : {std::tuple{96, 3, 12, 12}, {144, 5, 18, 18}, {72, 2, 12, 9}}) {
        SCOPED_TRACE(dpi);
        const MarkMetrics m = MarkMetrics::ForDpi(dpi);
        EXPECT_EQ(m.stroke, stroke);
        EXPECT_EQ(m.block, block);
        EXPECT_EQ(m.badgeRadius, radius);
    }
}

TEST(MarkEditor, BadgesCountUpAndUndoRedoTakeBackAndReturnMarks) {
    fake::FakeTextPainter text;
    MarkEditor editor(text);
    editor.choose(MarkTool::Badge);
    for (int i = 0; i < 3; ++i) {
        editor.press(10 + 30 * i, 10);
        editor.release(10 + 30 * i, 10);
    }
    ASSERT_EQ(editor.marks().size(), 3U);
    EXPECT_EQ(editor.marks()[2].text, "3");
    EXPECT_TRUE(editor.undo());
    EXPECT_TRUE(editor.undo());
    EXPECT_EQ(editor.marks().size(), 1U);
    EXPECT_TRUE(editor.redo());
    EXPECT_EQ(editor.marks().back().text, "2");
    // A new badge after an undo takes the freed number, and nothing is left to redo.
    EXPECT_TRUE(editor.undo());
    // No release follows: a badge is in the list from its press on. It also empties the redo list,
    // or a redo would bring back a second badge with the number 2.
    editor.press(100, 100);
    EXPECT_EQ(editor.marks().back().text, "2");
    EXPECT_FALSE(editor.redo());
    // Ends because undo returns false once no mark is left.
    while (editor.undo()) {
    }
    EXPECT_TRUE(editor.marks().empty());
    EXPECT_FALSE(editor.undo());
}

TEST(MarkEditor, TheColourStepsThroughThePaletteAndTheSameToolAgainReturnsToTheFrame) {
    fake::FakeTextPainter text;
    MarkEditor editor(text);
    EXPECT_FALSE(editor.started());
    editor.choose(MarkTool::Arrow);
    EXPECT_TRUE(editor.started());
    EXPECT_EQ(editor.tool(), MarkTool::Arrow);
    // Choosing the active tool again switches it off.
    editor.choose(MarkTool::Arrow);
    EXPECT_EQ(editor.tool(), MarkTool::None);
    // The colour is read before each step, so the loop sees every palette entry once and its last
    // step wraps around to the first.
    for (std::size_t i = 0; i < MarkPalette.size(); ++i) {
        EXPECT_EQ(editor.color(), MarkPalette[i]);
        editor.nextColor();
    }
    EXPECT_EQ(editor.color(), MarkPalette[0]);
    // With no tool a press makes nothing.
    editor.press(5, 5);
    editor.release(50, 50);
    EXPECT_TRUE(editor.marks().empty());
}

TEST(MarkEditor, TextIsTypedAtTheCaretAndEndsAsAMark) {
    fake::FakeTextPainter text;
    MarkEditor editor(text);
    editor.choose(MarkTool::Text);
    editor.press(20, 30);
    ASSERT_TRUE(editor.typing());
    EXPECT_EQ(editor.caret().left, 20);
    // Of the six characters four are taken, and the backspace then removes the exclamation mark.
    // What remains is three characters but four bytes, as the Cyrillic letter takes two in UTF-8.
    for (char32_t c : {U'H', U'i', U'\r', U'\x1b', U'\u0416', U'!'}) editor.type(c);  // Enter and Esc are no text
    editor.backspace();
    ASSERT_TRUE(editor.drawing());
    EXPECT_EQ(editor.drawing()->text, "Hi\xD0\x96");
    // The caret stands at the end of the painted label, so it moves with the label's width and not
    // with a count of characters.
    EXPECT_EQ(editor.caret().left, 20 + editor.drawing()->label.width);
    EXPECT_EQ(editor.drawing()->label.width, 4 * text.charWidth);  // the fake's cells are bytes
    // A click elsewhere ends it and places the next caret.
    editor.press(100, 30);
    ASSERT_EQ(editor.marks().size(), 1U);
    EXPECT_EQ(editor.marks()[0].text, "Hi\xD0\x96");
    EXPECT_TRUE(editor.typing());
    // An empty text leaves no mark.
    editor.endText();
    // Still the one mark from before: the second caret was placed but nothing was typed at it.
    EXPECT_EQ(editor.marks().size(), 1U);
    EXPECT_FALSE(editor.typing());
}

// A picture whose every pixel differs from its neighbours.
PictureBuffer noise(int width, int height, int bits = 24) {
    PictureBuffer p = fake::MakeTestPicture(width, height, 7);
    if (bits == 24) return p;
    PictureBuffer q(width, height, bits, bits == 16);
    if (bits == 8) {
        // The first component of each palette entry is its own index, so no two entries are the
        // same colour and two different indexes never look alike.
        for (int i = 0; i < 256; ++i)
            q.palette().push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                   static_cast<std::uint8_t>(i * 7), 0});
        // Neighbouring bytes are 31 apart, modulo 256. As 31 is odd, the sequence runs through all
        // 256 indexes before it repeats.
        for (std::size_t i = 0; i < q.bits().size(); ++i) q.bits()[i] = static_cast<std::uint8_t>(i * 31 % 256);
        return q;
    }
    // The bytes of the 24-bit picture are reused as they are, whatever pixels they make in the
    // other depth. The modulo starts them again if the new picture holds more bytes.
    for (std::size_t i = 0; i < q.bits().size(); ++i) q.bits()[i] = p.bits()[i % p.bits().size()];
    return q;
}

// Builds a finished mark without the editor, so the burn tests do not depend on its presses or its
// dpi. The size is the block edge of a redaction and the radius of a badge. The label stays empty
// unless a test fills it.
Mark markOf(MarkTool tool, int x0, int y0, int x1, int y1, int size = 12) {
    Mark m;
    m.tool = tool;
    m.x0 = x0;
    m.y0 = y0;
    m.x1 = x1;
    m.y1 = y1;
    m.color = MarkPalette[0];
    m.stroke = 3;
    m.size = size;
    return m;
}

TEST(MarkBurn, ARedactionLeavesUniformBlocksFromItsCornerEachTheMeanOfItsPixels) {
    for (int bits : {24, 16, 8}) {
        SCOPED_TRACE(bits);
        const PictureBuffer source = noise(90, 70, bits);
        // Both ends are included: 7 to 66 is 60 pixels, five whole blocks, and 5 to 50 is 46
        // pixels, three blocks of 12 and a last row 10 high.
        const Mark m = markOf(MarkTool::Redaction, 7, 5, 66, 50);  // 60 x 46: a ragged last row
        const PictureBuffer burnt = BurnedCopy(source.view(), {&m, 1});
        // The distinct burnt colours found in each block. A uniform block ends with exactly one.
        std::map<std::pair<int, int>, std::set<std::tuple<int, int, int>>> colours;
        std::map<std::pair<int, int>, std::tuple<long, long, long, long>> sums;
        for (int y = 0; y < 70; ++y) {
            for (int x = 0; x < 90; ++x) {
                const Rgb after = PixelColor(burnt.view(), x, y);
                const Rgb before = PixelColor(source.view(), x, y);
                if (x < 7 || x > 66 || y < 5 || y > 50) {
                    EXPECT_EQ(after, before) << x << "," << y;  // outside: untouched
                    continue;
                }
                // Blocks are counted from the mark's corner, not from the picture's: x 18 gives 11
                // / 12 = 0 and x 19 gives 12 / 12 = 1.
                const std::pair block{(x - 7) / 12, (y - 5) / 12};
                colours[block].insert({after.red, after.green, after.blue});
                // A block's first pixel creates its entry with all four values at zero.
                auto& [r, g, b, n] = sums[block];
                r += before.red;
                g += before.green;
                b += before.blue;
                ++n;
            }
        }
        EXPECT_EQ(colours.size(), 5U * 4U);
        for (const auto& [block, seen] : colours) {
            ASSERT_EQ(seen.size(), 1U) << block.first << "," << block.second;
            if (bits != 24) continue;  // fewer bits round the mean to the picture's own colours
            const auto [r, g, b, n] = sums[block];
            // Adding n / 2 rounds the mean to the nearest: a sum of 1000 over 144 pixels is 6.94
            // and gives 7, where plain division gives 6.
            EXPECT_EQ(*seen.begin(), std::tuple(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n)));
        }
    }
}

TEST(MarkBurn, EachMarkColoursItsShapeAndNothingElse) {
    const PictureBuffer source(80, 60, 32);  // black
    const Rgb red = MarkPalette[0];
    struct Probe {
        int x;
        int y;
        bool coloured;
    };
    struct BurnCase {
        const char* name;
        Mark mark;
        std::vector<Probe> probes;
    };
    // The probes sit on both sides of each edge. The box outline covers columns 10 to 12 and not
    // 13, and its far corner (40, 30) is included. The arrow's line is three pixels around y 40,
    // so 42 is free. The badge reaches 12 pixels from its centre: (52, 30) is inside, while (49,
    // 39) is outside, as 81 + 81 = 162 is more than 144.
    const BurnCase cases[] = {
        {"box: its outline, three pixels inside the rectangle",
         markOf(MarkTool::Box, 10, 10, 40, 30),
         {{10, 10, true},
          {12, 20, true},
          {13, 20, false},
          {25, 20, false},
          {40, 30, true},
          {41, 30, false},
          {9, 10, false}}},
        {"arrow: the line and the head at the tip",
         markOf(MarkTool::Arrow, 5, 40, 70, 40),
         {{5, 40, true},
          {40, 40, true},
          {40, 42, false},
          {70, 40, true},
          {56, 47, true},
          {56, 50, false},
          {71, 40, false}}},
        {"badge: a filled circle",
         markOf(MarkTool::Badge, 40, 30, 40, 30),
         {{40, 30, true}, {52, 30, true}, {40, 18, true}, {53, 30, false}, {49, 39, false}}},
    };
    for (const BurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureBuffer burnt = BurnedCopy(source.view(), {&c.mark, 1});
        for (const Probe& p : c.probes)
            EXPECT_EQ(PixelColor(burnt.view(), p.x, p.y), p.coloured ? red : Rgb{}) << p.x << "," << p.y;
    }
}

TEST(MarkBurn, TextAndTheBadgeNumberAreTheirCoverageInTheirColours) {
    const PictureBuffer source(60, 40, 24);
    Mark text = markOf(MarkTool::Text, 10, 10, 10, 10);
    // A label two pixels wide and one high, with one coverage value per pixel: the first is full,
    // the second about half.
    text.label = {2, 1, {255, 128}};
    Mark badge = markOf(MarkTool::Badge, 40, 20, 40, 20);
    badge.color = MarkPalette[1];  // yellow: a black number
    // Full coverage over 2 x 2 pixels, centred on (40, 20), so it takes columns 39 and 40 and rows
    // 19 and 20.
    badge.label = {2, 2, {255, 255, 255, 255}};
    const Mark both[] = {text, badge};
    const PictureBuffer burnt = BurnedCopy(source.view(), both);
    EXPECT_EQ(PixelColor(burnt.view(), 10, 10), MarkPalette[0]);
    EXPECT_EQ(PixelColor(burnt.view(), 11, 10), (Rgb{110, 15, 15}));  // half of red over black
    EXPECT_EQ(PixelColor(burnt.view(), 12, 10), Rgb{});
    EXPECT_EQ(PixelColor(burnt.view(), 39, 19), Rgb{});  // the number, centred
    // Just past the number the circle shows. Without this check the black at (39, 19) could as
    // well be the untouched picture.
    EXPECT_EQ(PixelColor(burnt.view(), 41, 21), MarkPalette[1]);
}

TEST(MarkBurn, MarksAreCutToTheClipAndARedactionBlockAveragesOnlyInsideIt) {
    const PictureBuffer source = noise(60, 60);
    const Mark m = markOf(MarkTool::Redaction, 0, 0, 59, 59);
    PictureBuffer burnt = PictureBuffer::copyOf(source.view());
    const Box clip{6, 6, 30, 30};
    // The mark covers the whole picture, so only the clip, 6 to 35 both ways, limits what is
    // burnt.
    BurnMarks(PictureTarget::Of(burnt), {&m, 1}, clip);
    // The clip cropped and burnt on its own, with the mark moved to it: the same pixels.
    PictureBuffer crop(30, 30, 24);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const Rgb c = PixelColor(source.view(), x + 6, y + 6);
            // Rows are stored bottom up, so the top row y = 0 goes to stored row 29. Each pixel is
            // three bytes: blue, green, red.
            std::uint8_t* p = crop.bits().data() + static_cast<std::size_t>(29 - y) * crop.view().stride() + 3 * x;
            p[0] = c.blue;
            p[1] = c.green;
            p[2] = c.red;
        }
    // The mark moves with the crop, so its blocks keep their place on the picture. Its corner is
    // now at (-6, -6), and the first block shows only its last six columns and rows, 0 to 5 in the
    // crop.
    const Mark moved = Shifted(m, -6, -6);
    const PictureBuffer alone = BurnedCopy(crop.view(), {&moved, 1});
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) EXPECT_EQ(PixelColor(alone.view(), x, y), PixelColor(burnt.view(), x + 6, y + 6));
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (!clip.contains(x, y)) EXPECT_EQ(PixelColor(burnt.view(), x, y), PixelColor(source.view(), x, y));
    // The block from (0, 0) meets the clip at (6..11, 6..11): that part is one colour.
    EXPECT_EQ(PixelColor(burnt.view(), 6, 6), PixelColor(burnt.view(), 11, 11));
    // Pixel 12 starts the next block. A different colour there shows that the clip did not become
    // one single block.
    EXPECT_NE(PixelColor(burnt.view(), 11, 11), PixelColor(burnt.view(), 12, 12));
}

TEST(MarkChange, AGrowingMarkRepaintsWhatChangedNotItsInside) {
    struct ChangeCase {
        const char* name;
        MarkTool tool;
        long long most;  // pixels repainted at most
    };
    // From 91 x 71 to 121 x 81 at the same corner.
    const ChangeCase cases[] = {
        // The top and left sides' new lengths, the old and new bottom and right sides.
        {"box: its outline's new and old parts", MarkTool::Box, 30 * 3 + 3 * 10 + (91 + 121) * 3 + 3 * (71 + 81)},
        // All but the 7 x 5 blocks whole in both.
        {"redaction: its new blocks", MarkTool::Redaction, 121LL * 81 - 84LL * 60},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The far corner moves from (100, 80) to (130, 90). The old redaction held 91 / 12 = 7 by
        // 71 / 12 = 5 whole blocks, 84 x 60 pixels, which stay the same in the larger one.
        const Mark before = markOf(c.tool, 10, 10, 100, 80);
        const Mark after = markOf(c.tool, 10, 10, 130, 90);
        long long area = 0;
        for (const Box& b : MarkChange(before, after)) {
            // This point is inside the box's outline and within a whole redaction block, so
            // neither mark changes there.
            EXPECT_FALSE(b.contains(50, 50)) << b.left << "," << b.top << " " << b.width << "x" << b.height;
            // Pixels shared by two boxes are counted twice, so the limit also holds down overlaps.
            area += static_cast<long long>(b.width) * b.height;
        }
        // An empty list would pass the loop and the upper limit without having shown anything.
        EXPECT_GT(area, 0);
        EXPECT_LE(area, c.most);
    }
}

// The marked screen, kept up to date piece by piece while marks are drawn, equals one burn
// of all the marks, whatever the order of drags, commits and undos.
TEST(MarkedScreen, PiecewiseUpdatesEqualOneBurnOfTheMarks) {
    const PictureBuffer frozen = noise(200, 150);
    const Box clip{20, 15, 150, 120};
    MarkedScreen screen;
    std::vector<Mark> marks;
    bool ok = true;
    // Updates the kept screen by one step, then burns all marks afresh on a copy of the frozen
    // picture and compares the two completely, outside the clip as well. The assertion leaves only
    // this lambda, so later steps still run.
    const auto check = [&](const std::optional<Mark>& drawing, const char* step) {
        SCOPED_TRACE(step);
        (void)screen.update(frozen.view(), marks, drawing, clip, ok);
        ASSERT_TRUE(ok);
        std::vector<Mark> all = marks;
        // The mark being drawn goes last, on top of those already kept.
        if (drawing) all.push_back(*drawing);
        PictureBuffer expected = PictureBuffer::copyOf(frozen.view());
        BurnMarks(PictureTarget::Of(expected), all, clip);
        EXPECT_TRUE(fake::SamePicture(screen.view(), expected.view()));
    };
    EXPECT_TRUE(screen.update(frozen.view(), marks, std::nullopt, clip, ok).empty());
    EXPECT_TRUE(screen.view().empty());  // nothing kept before the first mark
    Mark box = markOf(MarkTool::Box, 30, 30, 31, 31);
    // The right side moves out by 17 each time while the bottom goes 44, 35, 48, 39, 52, 43, so
    // one step can grow the box in one direction and shrink it in the other.
    for (int i = 0; i < 6; ++i) {
        box.x1 += 17;
        box.y1 += (i % 2 != 0) ? -9 : 13;
        check(box, "a box grows and shrinks");
    }
    marks.push_back(box);
    check(std::nullopt, "the box kept");
    Mark red = markOf(MarkTool::Redaction, 100, 90, 101, 91);
    // The redaction's fixed corner is (100, 90). (190, 95) and (125, 140) lie past the clip's
    // right and bottom edges, and (60, 40) turns the mark over to the upper left, across the box.
    for (const auto& [x, y] : {std::pair{130, 100}, {125, 140}, {190, 95}, {60, 40}, {111, 111}}) {
        red.x1 = x;
        red.y1 = y;
        check(red, "a redaction over the box, in every direction");
    }
    marks.push_back(red);
    check(std::nullopt, "the redaction kept");
    Mark arrow = markOf(MarkTool::Arrow, 10, 10, 90, 120);
    check(arrow, "an arrow from outside the clip");
    // Takes the redaction away while the arrow is still being drawn: what lay under it has to come
    // back, with the arrow still on top.
    marks.pop_back();
    check(arrow, "an undo while drawing");
    marks.push_back(arrow);
    check(std::nullopt, "the arrow kept");
}

}  // namespace
}  // namespace pixmerle
