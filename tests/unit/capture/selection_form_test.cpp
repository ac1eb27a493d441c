// The selection window through the headless forms: Ctrl + Print Screen, the mouse through
// the message filter, Enter, Esc, the context menu and the hand-off to the main window.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "capture/picture_crop.h"
#include "capture/selection_nudge.h"
#include "i18n/text_table.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

class SelectionWindow : public testing::StartedApp {
protected:
    void SetUp() override {
        fakes.screen.screenWidth = 64;
        fakes.screen.screenHeight = 48;
        StartedApp::SetUp();
    }
    TForm3& selection() { return *app.selection(); }
    SelectionHandoff handoff() { return selection().handoff(); }

    void press(int key) {
        fakes.keyboard.down.insert(key);
        form().Timer1.tick();
        selection().Timer1.tick();
        fakes.keyboard.down.clear();
    }
    // Ctrl + Print Screen; the system makes the window it opens the foreground window.
    void open() {
        fakes.keyboard.down = {vk::Control, vk::PrintScreen};
        form().Timer1.tick();
        fakes.keyboard.down.clear();
        selection().setActive(true);
    }
    void mouse(unsigned message, int x, int y) {
        fakes.screen.cursor = {x, y};
        selection().AppMessage(message);
    }
    void drag(int x0, int y0, int x1, int y1) {
        mouse(wm::MouseMove, x0, y0);
        mouse(wm::LeftDown, x0, y0);
        mouse(wm::MouseMove, x1, y1);
        mouse(wm::LeftUp, x1, y1);
    }
};

TEST_F(SelectionWindow, CtrlPrintScreenFreezesTheScreenAndSuspendsThePollLoop) {
    open();
    EXPECT_EQ(handoff(), SelectionHandoff::Selecting);
    EXPECT_TRUE(selection().visible());
    EXPECT_EQ(selection().bounds(), (ui::Bounds{0, 0, 64, 48}));
    EXPECT_TRUE(fake::SamePicture(selection().Image1.view(), fakes.grabber.screen.view()));
    const auto trayCalls = fakes.tray.calls.size();
    press(vk::PrintScreen);  // no grab, no tray refresh while selecting
    EXPECT_EQ(fakes.grabber.screenGrabs, 1);
    EXPECT_EQ(fakes.tray.calls.size(), trayCalls);
}

TEST_F(SelectionWindow, EnterHandsTheCroppedAreaToTheMainWindow) {
    open();
    drag(10, 20, 40, 35);
    EXPECT_EQ(selection().frame(), (Frame{10, 20, 30, 15, true}));
    press(vk::Return);
    EXPECT_FALSE(selection().visible());
    EXPECT_EQ(handoff(), SelectionHandoff::Ready);
    EXPECT_EQ(selection().frame(), (Frame{-2, -2, 1, 1, false}));
    form().Timer1.tick();
    EXPECT_EQ(handoff(), SelectionHandoff::Idle);
    EXPECT_TRUE(selection().Image1.empty());
    const PictureBuffer expected = CropPicture(fakes.grabber.screen.view(), 10, 20, 30, 15);
    EXPECT_TRUE(fake::SamePicture(form().pipeline().capture().view(), expected.view()));
    EXPECT_TRUE(form().visible());  // the pipeline ran: preview shown (autosave off)
    EXPECT_TRUE(form().TabSheet1.tabVisible());
}

// Under load the system may merge the last moves into the release: the frame still ends
// where the button was let go.
TEST_F(SelectionWindow, TheFrameEndsWhereTheButtonIsLetGo) {
    open();
    mouse(wm::LeftDown, 10, 20);
    mouse(wm::MouseMove, 37, 32);
    mouse(wm::LeftUp, 40, 35);
    EXPECT_EQ(selection().frame(), (Frame{10, 20, 30, 15, true}));
}

// Under load a press is read after the pointer has moved on: the frame starts where it was made.
TEST_F(SelectionWindow, TheFrameTakesThePointsTheMessagesWereMadeAt) {
    open();
    fakes.screen.cursor = {200, 150};  // where the pointer is by the time each message is read
    selection().AppMessage(wm::LeftDown, ScreenPoint{10, 20});
    selection().AppMessage(wm::MouseMove, ScreenPoint{37, 32});
    selection().AppMessage(wm::LeftUp, ScreenPoint{40, 35});
    EXPECT_EQ(selection().frame(), (Frame{10, 20, 30, 15, true}));
}

TEST_F(SelectionWindow, EnterWithoutAFrameOnlyBeeps) {
    open();
    drag(5, 5, 5, 5);  // a click: the release hides the empty frame
    press(vk::Return);
    EXPECT_EQ(fakes.dialogs.beeps, 1);
    EXPECT_TRUE(selection().visible());
    EXPECT_EQ(handoff(), SelectionHandoff::Selecting);
}

TEST_F(SelectionWindow, EscCancelsAndLeavesTheCaptureOnShowAsItWas) {
    open();
    drag(10, 20, 40, 35);
    press(vk::Escape);
    EXPECT_FALSE(selection().visible());
    EXPECT_EQ(handoff(), SelectionHandoff::Idle);
    EXPECT_TRUE(selection().Image1.empty());
    EXPECT_TRUE(form().pipeline().capture().empty());  // none was on show; the frozen screen went with the window
    EXPECT_FALSE(form().visible());
    open();  // a later capture works
    EXPECT_EQ(handoff(), SelectionHandoff::Selecting);
    EXPECT_FALSE(selection().frame().visible);  // every opening starts without a frame
}

TEST_F(SelectionWindow, EachOpeningCoversTheDisplayAsItIsThen) {
    open();
    drag(10, 20, 40, 35);
    press(vk::Escape);
    // The resolution changes while the window is closed: the next grab is larger.
    fakes.screen.screenWidth = 96;
    fakes.screen.screenHeight = 80;
    fakes.grabber.screen = fake::MakeTestPicture(96, 80, 3);
    open();
    EXPECT_EQ(selection().bounds(), (ui::Bounds{0, 0, 96, 80}));
    // A frame in the part the old size did not reach (the geometry clamps to the window) is
    // cropped and handed over.
    drag(70, 50, 95, 79);
    EXPECT_EQ(selection().frame(), (Frame{70, 50, 25, 29, true}));
    press(vk::Return);
    form().Timer1.tick();
    const PictureBuffer expected = CropPicture(fakes.grabber.screen.view(), 70, 50, 25, 29);
    EXPECT_TRUE(fake::SamePicture(form().pipeline().capture().view(), expected.view()));
    EXPECT_TRUE(form().visible());
}

TEST_F(SelectionWindow, AFailedCropIsACancel) {
    open();
    selection().Image1 = {};  // nothing left to copy from
    drag(10, 20, 40, 35);
    press(vk::Return);
    EXPECT_EQ(handoff(), SelectionHandoff::Idle);
    EXPECT_FALSE(selection().visible());
    form().Timer1.tick();
    EXPECT_FALSE(form().visible());
}

TEST_F(SelectionWindow, TheMessageFilterSleepsWhileTheWindowIsHidden) {
    drag(10, 20, 40, 35);
    EXPECT_FALSE(selection().frame().visible);
    EXPECT_EQ(selection().geometry().mode(), DragMode::None);
}

TEST_F(SelectionWindow, ContextMenuOnRightReleaseOnlyWhileActive) {
    open();
    selection().setActive(false);
    mouse(wm::RightUp, 30, 30);
    EXPECT_TRUE(fakes.menus.offered.empty());

    selection().setActive(true);
    selection().Timer1.tick();
    mouse(wm::RightUp, 30, 30);
    ASSERT_EQ(fakes.menus.offered.size(), 1u);
    const auto& items = fakes.menus.offered.back();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].caption, "Apply");
    EXPECT_EQ(items[0].shortcut, "Enter");
    EXPECT_FALSE(items[0].enabled);  // no frame yet
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(items[2].caption, "Cancel");
    EXPECT_EQ(items[2].shortcut, "Esc");
    EXPECT_EQ(fakes.menus.shownAt.back().x, 30);
    EXPECT_EQ(fakes.menus.trayOwner, selection().handle());

    drag(10, 20, 40, 35);
    selection().Timer1.tick();
    form().mainSettings.ComboBox8.setItemIndex(1);
    fakes.menus.choice = 0;  // "Apply"
    mouse(wm::RightUp, 30, 30);
    EXPECT_TRUE(fakes.menus.offered.back()[0].enabled);
    EXPECT_EQ(fakes.menus.offered.back()[0].caption, "Применить");
    EXPECT_EQ(fakes.menus.offered.back()[2].caption, "Отмена");
    EXPECT_EQ(handoff(), SelectionHandoff::Ready);
}

TEST_F(SelectionWindow, CancelFromTheMenuAndFromTheMainWindowsClose) {
    open();
    selection().setActive(true);
    fakes.menus.choice = 2;
    mouse(wm::RightUp, 30, 30);
    EXPECT_EQ(handoff(), SelectionHandoff::Idle);
    EXPECT_FALSE(selection().visible());

    open();
    form().close();
    EXPECT_EQ(handoff(), SelectionHandoff::Idle);
    EXPECT_FALSE(selection().visible());
}

TEST_F(SelectionWindow, EnterAndEscTypedIntoAnotherProgramLeaveTheSelectionOpen) {
    open();
    drag(10, 20, 40, 35);
    selection().setActive(false);  // another program in the foreground
    for (const int key : {vk::Return, vk::Escape}) {
        press(key);
        EXPECT_TRUE(selection().visible()) << key;
        EXPECT_EQ(handoff(), SelectionHandoff::Selecting) << key;
    }
    EXPECT_EQ(fakes.dialogs.beeps, 0);
    selection().setActive(true);
    press(vk::Return);
    EXPECT_EQ(handoff(), SelectionHandoff::Ready);
}

// On Windows the window opened by the polled Ctrl + Print Screen may be refused the foreground
// (the foreground lock). Enter and Esc that go down after it opened act all the same; a key held
// from before the opening acts only once pressed again. (Under Wine the foreground is always
// granted, so only this test shows the refused case.)
TEST_F(SelectionWindow, KeysPressedAfterTheOpeningActWhenTheForegroundIsRefused) {
    struct Case {
        const char* name;
        int key;
        SelectionHandoff after;
    };
    const Case cases[] = {
        {"Enter", vk::Return, SelectionHandoff::Ready},
        {"Esc", vk::Escape, SelectionHandoff::Idle},
    };
    fakes.foreground.grant = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key is still down from another program when the window opens.
        fakes.keyboard.down = {vk::Control, vk::PrintScreen, c.key};
        form().Timer1.tick();
        EXPECT_EQ(fakes.foreground.requests.back(), selection().handle());
        fakes.keyboard.down = {c.key};
        drag(10, 20, 40, 35);
        selection().Timer1.tick();
        selection().Timer1.tick();
        EXPECT_TRUE(selection().visible());
        EXPECT_EQ(handoff(), SelectionHandoff::Selecting);
        // Let go and pressed again: now it is the selection's.
        fakes.keyboard.down.clear();
        selection().Timer1.tick();
        EXPECT_EQ(handoff(), SelectionHandoff::Selecting);
        press(c.key);
        EXPECT_FALSE(selection().visible());
        EXPECT_EQ(handoff(), c.after);
        form().Timer1.tick();  // hands a crop over
    }
    EXPECT_EQ(fakes.dialogs.beeps, 0);
}

TEST_F(SelectionWindow, TheCapturePriorityEndsWithEveryWayOutOfTheSelection) {
    using P = PriorityLevel;
    struct Case {
        const char* way;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"Esc", [&] { press(vk::Escape); }},
        {"a failed crop",
         [&] {
             selection().Image1 = {};
             drag(10, 20, 40, 35);
             press(vk::Return);
         }},
        {"the menu's Cancel",
         [&] {
             fakes.menus.choice = 2;
             mouse(wm::RightUp, 30, 30);
         }},
        {"Apply",
         [&] {
             drag(10, 20, 40, 35);
             press(vk::Return);
             form().Timer1.tick();  // the hand-over runs the pipeline
         }},
    };
    form().priority.CheckBox18.setChecked(true);
    form().priority.RadioButton4.setChecked(true);
    form().priority.ComboBox9.setItemIndex(0);  // High
    for (const Case& c : cases) {
        form().hide();
        fakes.process.calls.clear();
        open();
        ASSERT_EQ(fakes.process.calls, std::vector<P>{P::High}) << c.way;
        c.leave();
        EXPECT_EQ(handoff(), SelectionHandoff::Idle) << c.way;
        EXPECT_EQ(fakes.process.calls, (std::vector<P>{P::High, P::Normal})) << c.way;
    }
}

TEST_F(SelectionWindow, CursorFollowsTheFrameClassification) {
    open();
    drag(10, 10, 50, 40);
    mouse(wm::MouseMove, 11, 25);
    EXPECT_EQ(selection().cursorAt(11, 25), FrameCursor::SizeWE);
    mouse(wm::MouseMove, 30, 25);
    EXPECT_EQ(selection().cursorAt(30, 25), FrameCursor::SizeAll);
    EXPECT_EQ(selection().cursorAt(60, 45), FrameCursor::Crosshair);
}

TEST_F(SelectionWindow, ArrowsNudgeTheFrameAndEnterTakesTheNudgedArea) {
    open();
    drag(10, 20, 40, 35);
    ASSERT_EQ(selection().frame(), (Frame{10, 20, 30, 15, true}));
    EXPECT_TRUE(selection().KeyDown(vk::Right, false, false));  // left 11
    EXPECT_TRUE(selection().KeyDown(vk::Down, true, false));    // top 30
    EXPECT_TRUE(selection().KeyDown(vk::Left, false, true));    // width 29
    EXPECT_TRUE(selection().KeyDown(vk::Down, true, true));     // height 15 + 10 stops at the bottom: 18
    EXPECT_TRUE(selection().KeyDown(vk::Up, false, true));      // height 17
    EXPECT_FALSE(selection().KeyDown('B', false, false));       // "B" is not the window's (A is the arrow tool)
    EXPECT_EQ(selection().frame(), (Frame{11, 30, 29, 17, true}));
    press(vk::Return);
    form().Timer1.tick();
    const PictureBuffer expected = CropPicture(fakes.grabber.screen.view(), 11, 30, 29, 17);
    EXPECT_TRUE(fake::SamePicture(form().pipeline().capture().view(), expected.view()));
    // Closed, the window takes no key.
    EXPECT_FALSE(selection().KeyDown(vk::Right, false, false));
}

TEST_F(SelectionWindow, TheHintLastsUntilTheFirstPressAndTheLoupeChoiceUntilTheProgramEnds) {
    open();
    EXPECT_TRUE(selection().hintShown());
    mouse(wm::MouseMove, 5, 5);
    EXPECT_TRUE(selection().hintShown());
    drag(5, 5, 30, 30);
    EXPECT_FALSE(selection().hintShown());
    EXPECT_TRUE(selection().loupeEnabled());
    EXPECT_TRUE(selection().KeyDown(LoupeKey, false, false));
    EXPECT_FALSE(selection().loupeEnabled());
    press(vk::Escape);
    open();
    EXPECT_TRUE(selection().hintShown());  // every opening shows it again
    EXPECT_FALSE(selection().loupeEnabled());
    selection().KeyDown(LoupeKey, false, false);
    EXPECT_TRUE(selection().loupeEnabled());
}

TEST_F(SelectionWindow, TheLoupeShowsThePixelUnderThePointerOnceThePointerMoves) {
    fakes.screen.screenWidth = 400;  // room for the loupe; the picture keeps its 64 x 48
    fakes.screen.screenHeight = 300;
    fakes.screen.cursor = {30, 30};
    open();
    const auto measure = [](std::string_view text) { return TextSize{static_cast<int>(text.size()) * 6, 13}; };
    // Shown under a still pointer, the window shows no loupe yet.
    EXPECT_FALSE(selection().overlay(measure).loupeShown);
    EXPECT_TRUE(selection().overlay(measure).hintShown);
    mouse(wm::MouseMove, 31, 30);
    const Overlay o = selection().overlay(measure);
    ASSERT_TRUE(o.loupeShown);
    EXPECT_EQ(o.loupeX, 31);
    EXPECT_EQ(o.loupeLines[1], ColorText(PixelColor(fakes.grabber.screen.view(), 31, 30)));
    EXPECT_EQ(o.hintText, i18n::TableText("TForm3", "TForm3", i18n::Prop::ScreenText, Language::English));
    // Both languages name the loupe key.
    for (const Language language : {Language::English, Language::Russian})
        EXPECT_NE(i18n::TableText("TForm3", "TForm3", i18n::Prop::ScreenText, language).find("M: "), std::string::npos);
    // The frame, the readout and the loupe are drawn over the picture, never into it.
    drag(10, 10, 40, 35);
    EXPECT_TRUE(fake::SamePicture(selection().Image1.view(), fakes.grabber.screen.view()));
}

}  // namespace
}  // namespace pixmerle
