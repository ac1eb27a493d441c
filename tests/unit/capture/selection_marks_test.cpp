// Marks in the selection window through the headless forms: the tools by key and toolbar, what
// Enter hands over against what the window shows, Esc while typing, and the keys and the mouse
// with no tool chosen.
#include <gtest/gtest.h>

#include "capture/capture_request.h"
#include "capture/mark_burn.h"
#include "capture/picture_crop.h"
#include "capture/selection_nudge.h"
#include "i18n/text_table.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

class SelectionMarks : public testing::StartedApp {
protected:
    void SetUp() override {
        fakes.screen.screenWidth = 320;
        fakes.screen.screenHeight = 240;
        fakes.grabber.screen = fake::MakeTestPicture(320, 240, 5);
        StartedApp::SetUp();
    }
    TForm3& selection() { return *app.selection(); }

    void tap(int key) {
        fakes.keyboard.down.insert(key);
        form().Timer1.tick();
        selection().Timer1.tick();
        fakes.keyboard.down.clear();
        selection().Timer1.tick();
    }
    void open() {
        fakes.keyboard.down = {vk::Control, vk::PrintScreen};
        form().Timer1.tick();
        fakes.keyboard.down.clear();
        selection().setActive(true);
    }
    void at(unsigned message, int x, int y) {
        fakes.screen.cursor = {x, y};
        selection().AppMessage(message);
    }
    // A drag in several moves, as a hand makes it.
    void drag(int x0, int y0, int x1, int y1) {
        at(wm::MouseMove, x0, y0);
        at(wm::LeftDown, x0, y0);
        for (int i = 1; i <= 4; ++i) at(wm::MouseMove, x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
        at(wm::LeftUp, x1, y1);
    }
    void key(int virtualKey, bool ctrl = false) { selection().KeyDown(virtualKey, false, ctrl); }
    // The window's inside of the frame as it shows it now.
    PictureBuffer shownInside() {
        const Frame& f = selection().frame();
        const PictureView marked = selection().markedPicture();
        return CropPicture(marked.empty() ? selection().Image1.view() : marked, f.left, f.top, f.width, f.height);
    }
    // Enter, and the main window's next tick takes the area.
    const Capture& apply() {
        tap(vk::Return);
        form().Timer1.tick();
        return form().pipeline().capture();
    }
    static constexpr Frame Area{40, 30, 240, 170, true};
    void drawArea() { drag(Area.left, Area.top, Area.left + Area.width, Area.top + Area.height); }
};

TEST_F(SelectionMarks, WhatEnterHandsOverIsWhatTheWindowShowedInsideTheFrame) {
    open();
    drawArea();
    ASSERT_EQ(selection().frame(), Area);
    key('R');
    drag(50, 40, 150, 120);
    key('X');
    drag(200, 180, 120, 60);  // up and left, over the box
    key(ColorKey);
    key('N');
    drag(60, 190, 60, 190);
    key('A');
    drag(30, 20, 100, 100);  // from outside the frame: cut at its edge
    key('T');
    drag(160, 50, 160, 50);
    for (const char32_t c : {U'o', U'k'}) selection().CharTyped(c);
    tap(vk::Return);  // ends the text; the selection stays
    ASSERT_TRUE(selection().visible());
    ASSERT_EQ(selection().marks().marks().size(), 5U);
    EXPECT_EQ(selection().marks().marks()[2].color, MarkPalette[1]);
    EXPECT_EQ(selection().frame(), Area);  // no mark moved the frame
    const PictureBuffer shown = shownInside();
    const Capture& taken = apply();
    EXPECT_TRUE(fake::SamePicture(taken.view(), shown.view()));
    const PictureBuffer plain = CropPicture(fakes.grabber.screen.view(), Area.left, Area.top, Area.width, Area.height);
    EXPECT_FALSE(fake::SamePicture(taken.view(), plain.view()));
    EXPECT_EQ(PixelColor(taken.view(), 50 - Area.left, 40 - Area.top), MarkPalette[0]);  // the box's corner
}

TEST_F(SelectionMarks, AMarkUndoneLeavesTheAreaAsItWasAndRedoBringsItBack) {
    open();
    drawArea();
    key('R');
    drag(50, 40, 150, 120);
    key(vk::Z, true);
    EXPECT_TRUE(selection().marks().marks().empty());
    key(vk::Y, true);
    EXPECT_EQ(selection().marks().marks().size(), 1U);
    key(vk::Z, true);
    const PictureBuffer plain = CropPicture(fakes.grabber.screen.view(), Area.left, Area.top, Area.width, Area.height);
    EXPECT_TRUE(fake::SamePicture(shownInside().view(), plain.view()));
    EXPECT_TRUE(fake::SamePicture(apply().view(), plain.view()));
}

TEST_F(SelectionMarks, EscWhileTypingEndsTheTextAndKeepsTheSelection) {
    open();
    drawArea();
    key('T');
    drag(100, 100, 100, 100);
    ASSERT_TRUE(selection().marks().typing());
    // Every key is the text's while it is typed: the letters type, the tool keys choose nothing.
    key('R');
    selection().CharTyped(U'r');
    key(vk::Back);
    selection().CharTyped(U'R');
    EXPECT_EQ(selection().marks().tool(), MarkTool::Text);
    // Held over many ticks, Esc ends the text once and leaves the selection open.
    fakes.keyboard.down.insert(vk::Escape);
    for (int i = 0; i < 5; ++i) selection().Timer1.tick();
    fakes.keyboard.down.clear();
    selection().Timer1.tick();
    EXPECT_TRUE(selection().visible());
    EXPECT_EQ(selection().handoff(), SelectionHandoff::Selecting);
    EXPECT_FALSE(selection().marks().typing());
    ASSERT_EQ(selection().marks().marks().size(), 1U);
    EXPECT_EQ(selection().marks().marks()[0].text, "R");
    tap(vk::Escape);  // now the selection's
    EXPECT_FALSE(selection().visible());
    EXPECT_EQ(selection().handoff(), SelectionHandoff::Idle);
    open();  // the next opening starts without marks or tool
    EXPECT_TRUE(selection().marks().marks().empty());
    EXPECT_EQ(selection().marks().tool(), MarkTool::None);
    EXPECT_TRUE(selection().markedPicture().empty());
}

struct QuietKey {
    const char* name;
    int key;
    bool ctrl;
};

TEST_F(SelectionMarks, WithNoToolChosenKeysAndTheMouseDoWhatTheyDidWithoutMarks) {
    const QuietKey keys[] = {
        {"C", ColorKey, false},  {"F", FrameKey, false}, {"Ctrl + Z", vk::Z, true},      {"Ctrl + Y", vk::Y, true},
        {"Ctrl + R", 'R', true}, {"B", 'B', false},      {"Backspace", vk::Back, false},
    };
    open();
    // Before a frame, the tool keys are not the window's either.
    for (const ToolKey& k : ToolKeys) EXPECT_FALSE(selection().KeyDown(k.key, false, false)) << k.key;
    drawArea();
    for (const QuietKey& k : keys) EXPECT_FALSE(selection().KeyDown(k.key, false, k.ctrl)) << k.name;
    EXPECT_EQ(selection().marks().color(), MarkPalette[0]);
    // Inside, a drag moves the frame; its handles resize it.
    drag(100, 100, 110, 105);
    EXPECT_EQ(selection().frame(), (Frame{50, 35, 240, 170, true}));
    drag(289, 204, 299, 209);
    EXPECT_EQ(selection().frame(), (Frame{50, 35, 249, 174, true}));
    EXPECT_TRUE(selection().marks().marks().empty());
    EXPECT_TRUE(selection().markedPicture().empty());
    EXPECT_TRUE(selection().dimmedPicture().empty());
    const auto measure = [](std::string_view text) { return TextSize{static_cast<int>(text.size()) * 6, 13}; };
    EXPECT_FALSE(selection().overlay(measure).dimmed);
    // The same tool again (or F) returns to the frame: a drag moves it again.
    key('R');
    key('R');
    drag(100, 100, 90, 95);
    EXPECT_EQ(selection().frame(), (Frame{40, 30, 249, 174, true}));
    key('X');
    key(FrameKey);
    drag(100, 100, 110, 105);
    EXPECT_EQ(selection().frame(), (Frame{50, 35, 249, 174, true}));
    EXPECT_TRUE(selection().marks().marks().empty());
}

TEST_F(SelectionMarks, TheToolbarChoosesByPressTellsItsKeysAndTheOutsideDims) {
    const auto measure = [](std::string_view text) { return TextSize{static_cast<int>(text.size()) * 6, 13}; };
    open();
    drag(40, 30, 200, 150);
    Overlay o = selection().overlay(measure);
    ASSERT_TRUE(o.toolbarShown);
    // Beside the frame, below its bottom-right corner; never over its inside while there is room.
    EXPECT_EQ(o.toolbar.bar.right(), 200);
    EXPECT_GE(o.toolbar.bar.top, 150);
    const Box redaction = o.toolbar.buttons[4];
    at(wm::MouseMove, redaction.left + 2, redaction.top + 2);
    o = selection().overlay(measure);
    ASSERT_TRUE(o.tipShown);
    EXPECT_EQ(o.tipText, i18n::TableText("TForm3", "ToolRedaction", i18n::Prop::ScreenText, Language::English));
    EXPECT_EQ(selection().cursorAt(redaction.left + 2, redaction.top + 2), FrameCursor::Arrow);
    for (const Language language : {Language::English, Language::Russian})
        EXPECT_NE(i18n::TableText("TForm3", "ToolRedaction", i18n::Prop::ScreenText, language).find("(X)"),
                  std::string::npos);
    at(wm::LeftDown, redaction.left + 2, redaction.top + 2);
    at(wm::LeftUp, redaction.left + 2, redaction.top + 2);
    EXPECT_EQ(selection().marks().tool(), MarkTool::Redaction);
    EXPECT_EQ(selection().frame(), (Frame{40, 30, 160, 120, true}));  // the press started no frame
    o = selection().overlay(measure);
    EXPECT_TRUE(o.dimmed);
    EXPECT_EQ(PixelColor(selection().dimmedPicture(), 10, 10).red,
              PixelColor(selection().Image1.view(), 10, 10).red / 2);
    const Box colour = o.toolbar.buttons[ColorButton];
    at(wm::LeftDown, colour.left + 1, colour.top + 1);
    at(wm::LeftUp, colour.left + 1, colour.top + 1);
    EXPECT_EQ(selection().marks().color(), MarkPalette[1]);
    at(wm::LeftDown, redaction.left + 2, redaction.top + 2);  // the same tool again: the frame's
    EXPECT_EQ(selection().marks().tool(), MarkTool::None);
}

// The pipeline burns a request's marks by the window's own burn; without memory for it the
// capture is skipped rather than kept without them.
TEST_F(SelectionMarks, ThePipelineBurnsTheRequestsMarksOrSkipsTheCapture) {
    CaptureRequest request;
    request.source = CaptureSource::Area;
    Mark redaction;
    redaction.tool = MarkTool::Redaction;
    redaction.x1 = 40;
    redaction.y1 = 30;
    request.marks = {redaction};
    form().pipeline().CreateScreenShot(request, fake::MakeCapture(fakes.grabber.screen.view()));
    const PictureBuffer expected = BurnedCopy(fakes.grabber.screen.view(), request.marks);
    EXPECT_TRUE(fake::SamePicture(form().pipeline().capture().view(), expected.view()));
    form().pipeline().EmptyCurrentScreenshot();
    fakes.grabber.refuseAdopt = true;
    const int beeps = fakes.dialogs.beeps;
    form().pipeline().CreateScreenShot(request, fake::MakeCapture(fakes.grabber.screen.view()));
    EXPECT_TRUE(form().pipeline().capture().empty());
    EXPECT_EQ(fakes.dialogs.beeps, beeps + 1);
}

}  // namespace
}  // namespace pixmerle
