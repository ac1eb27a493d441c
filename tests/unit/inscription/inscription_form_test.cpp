// The inscription group and the placement panel driven through the main window.
#include <gtest/gtest.h>

#include "core/product.h"
#include "tests/support/started_app.h"
#include "ui/colors.h"

namespace pixmerle {
namespace {

using testing::Dword;
using testing::Program;
using Values = std::map<std::string, RegistryValue>;

// Gives each test its own Program, with short accessors into its form and fakes. A test calls
// start() before it uses them, because the stored registry values are handed over there.
class Inscription : public ::testing::Test {
protected:
    void start(const Values& values = {}) { program.start(&values); }
    TForm2& form() { return program.form(); }
    InscriptionGroup& group() { return program.form().inscription; }
    PlacementPanel& panel() { return program.form().placement; }
    fake::FakePlatform& fakes() { return program.fakes; }
    // The caption of Panel8 holds the composed inscription, so comparing it checks the text that
    // is measured as well.
    [[nodiscard]] std::string preview() { return group().Panel8.caption(); }

    Program program;
};

TEST_F(Inscription, StartUpDefaults) {
    start();
    const ui::Font& font = group().Panel8.font();
    EXPECT_EQ(font, (ui::Font{"Arial", 10, false, true, false, false, 0xE8AB75}));  // first face of the sorted list
    EXPECT_EQ(group().Panel8.color(), ui::color::Black);
    EXPECT_EQ(preview(), "Created by: Pixmerle v1.4 " + std::string(product::HomePage));
    EXPECT_FALSE(group().CheckBox7.checked());
    EXPECT_FALSE(group().CheckBox8.checked());
    EXPECT_EQ(group().ComboBox4.itemIndex(), 0);
    EXPECT_FALSE(group().ComboBox4.enabled());
    EXPECT_FALSE(group().Edit3.enabled());
    EXPECT_TRUE(group().CheckBox7.enabled());
    // The measured size is the painter's extent of the preview text in the preview font.
    EXPECT_EQ(group().CalcSizeLabel.width(), 7 * static_cast<int>(preview().size()));
    // With this font the fake painter reports 7 units a character and a height of 16, so "Hello"
    // measures 35 by 16. The position checks further down build on these numbers.
    EXPECT_EQ(group().CalcSizeLabel.height(), 16);
    ASSERT_FALSE(fakes().text.measured.empty());
    EXPECT_EQ(fakes().text.measured.back().font, (TextFont{"Arial", 10, false, true, false, false}));
    EXPECT_FALSE(panel().Panel3.visible());
    EXPECT_EQ(panel().Panel3.left(), 122);
    EXPECT_EQ(panel().Panel3.top(), 95);
}

// With the date switched on, the result is text, one space, then the formatted time. The space
// stays even if one side is empty, giving " 14:05:09" or "Hello "; with the date off, the text
// stands alone.
TEST_F(Inscription, Composition) {
    start();
    struct Case {
        const char* name;
        const char* text;
        bool date;
        int format;
        const char* expected;
    };
    const Case cases[] = {
        {"text and format 0", "Hello", true, 0, "Hello 30.10.04 (14:05:09)"},
        {"empty text, time only", "", true, 10, " 14:05:09"},
        {"empty text, no date", "", false, 0, ""},
        {"no format selected", "Hello", true, -1, "Hello "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one running program, so each sets all three controls again and inherits
        // nothing from the row before it.
        group().CheckBox13.setChecked(c.date);
        group().ComboBox4.select(c.format);
        group().Edit3.setText(c.text);
        EXPECT_EQ(preview(), c.expected);
        EXPECT_EQ(group().CalcSizeLabel.width(), 7 * static_cast<int>(std::string(c.expected).size()));
        EXPECT_EQ(fakes().text.measured.back().text, c.expected);
    }
}

TEST_F(Inscription, TimeSeparatorAndClockReadAtEachComposition) {
    start();
    group().CheckBox7.setChecked(true);  // a disabled preview takes no clicks
    group().CheckBox13.setChecked(true);
    group().ComboBox4.select(0);
    // Changing the fakes raises no event in the form. The old caption therefore stays until the
    // click on Panel8 composes the text again with the new separator and second.
    fakes().system.separator = ".";
    fakes().clock.time.second = 10;
    // Format 0 makes 19 characters: 8 for the date, a space and 10 for the time in brackets.
    // Cutting that tail off keeps the default text in front out of the comparison.
    EXPECT_EQ(preview().substr(preview().size() - 19), "30.10.04 (14:05:09)");  // not recomposed yet
    group().Panel8.click();
    EXPECT_EQ(preview().substr(preview().size() - 19), "30.10.04 (14.05.10)");
}

TEST_F(Inscription, StyleSetFollowsTheFourBoxes) {
    start();
    // Italic is on from the start, so this box has to be cleared to take it out of the set; the
    // two boxes below add bold and strike-out.
    group().C01.setChecked(false);
    group().C00.setChecked(true);
    group().C03.setChecked(true);
    const ui::Font& font = group().Panel8.font();
    EXPECT_TRUE(font.bold);
    EXPECT_FALSE(font.italic);
    EXPECT_FALSE(font.underline);
    EXPECT_TRUE(font.strikeOut);
    // The measuring label must carry the same font as the preview, or its size would not fit the
    // text shown.
    EXPECT_EQ(group().CalcSizeLabel.font(), font);
}

TEST_F(Inscription, TransparentAndBackgroundColour) {
    start();
    fakes().dialogs.chosenColor = 0x0000FF;
    group().Panel6.onMouseUp(0, 1, 1);  // font colour: the dialog opens on black, the first choice
    ASSERT_EQ(fakes().dialogs.colorDialogs.size(), 1U);
    EXPECT_EQ(fakes().dialogs.colorDialogs[0].openedOn, 0);
    EXPECT_EQ(group().Panel8.font().color, 0x0000FF);

    // A checked CheckBox8 means transparent, and checking it turns both the swatch and the preview
    // white.
    group().CheckBox8.setChecked(true);
    EXPECT_EQ(group().Panel7.color(), ui::color::White);
    EXPECT_EQ(group().Panel8.color(), ui::color::White);
    group().CheckBox8.setChecked(false);
    EXPECT_EQ(group().Panel7.color(), ui::color::White);  // unchecking keeps white

    // Checked once more so that the colour picked below can be seen to clear it.
    group().CheckBox8.setChecked(true);
    fakes().dialogs.chosenColor = 0x00FF00;
    // Pressing only lowers the bevel; the dialog opens on release, which also raises the bevel
    // again.
    group().Panel7.onMouseDown(0, 1, 1);
    EXPECT_EQ(group().Panel7.bevelInner(), ui::BevelCut::Lowered);
    group().Panel7.onMouseUp(0, 1, 1);  // opens on the colour last chosen in either swatch
    EXPECT_EQ(fakes().dialogs.colorDialogs.back().openedOn, 0x0000FF);
    EXPECT_EQ(group().Panel7.bevelOuter(), ui::BevelCut::Raised);
    // Picking a background colour ends transparency, so the box is cleared and the preview takes
    // the new colour.
    EXPECT_FALSE(group().CheckBox8.checked());
    EXPECT_EQ(group().Panel8.color(), 0x00FF00);
}

// Space or Enter on a focused swatch does what a click does.
TEST_F(Inscription, SwatchesOpenTheirDialogFromTheKeyboard) {
    start();
    fakes().dialogs.chosenColor = 0x00FF00;
    group().CheckBox8.setChecked(true);
    // The assertion ends the test here if no handler was set, before the next line would call it.
    ASSERT_TRUE(group().Panel7.onActivate);
    group().Panel7.onActivate();
    ASSERT_EQ(fakes().dialogs.colorDialogs.size(), 1U);
    EXPECT_EQ(group().Panel8.color(), 0x00FF00);
    EXPECT_FALSE(group().CheckBox8.checked());
    fakes().dialogs.chosenColor = 0x0000FF;
    group().Panel6.onActivate();
    EXPECT_EQ(group().Panel8.font().color, 0x0000FF);
}

TEST_F(Inscription, CancelledColourDialogChangesNothing) {
    start();
    // Composing measures the text once, so the growth of this list counts the compositions.
    const std::size_t compositions = fakes().text.measured.size();
    // Without a chosen colour the fake dialog answers as if it had been cancelled.
    fakes().dialogs.chosenColor.reset();
    group().CheckBox8.setChecked(true);
    group().Panel7.onMouseUp(0, 1, 1);
    group().Panel6.onMouseUp(0, 1, 1);
    EXPECT_TRUE(group().CheckBox8.checked());
    EXPECT_EQ(group().Panel6.color(), DefaultFontColor);
    EXPECT_EQ(fakes().text.measured.size(), compositions + 1);  // only the Transparent click composed
}

TEST_F(Inscription, FaceAndSizeSelection) {
    start();
    group().ComboBox6.select(1);
    group().ComboBox7.select(13);
    // The face is compared with the list's own entry, so the test does not depend on which faces
    // are offered.
    EXPECT_EQ(group().Panel8.font().name, group().ComboBox6.items()[1]);
    EXPECT_EQ(group().Panel8.font().size, 48);
    EXPECT_EQ(fakes().text.measured.back().font.points, 48);
}

TEST_F(Inscription, EnablingRules) {
    start();
    InscriptionGroup& g = group();
    // ComboBox4 needs both boxes, CheckBox13 for the date and CheckBox7 for the whole group, so
    // this one is set before the group is switched.
    g.CheckBox13.setChecked(true);
    g.CheckBox7.setChecked(false);
    g.CheckBox7.setChecked(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&g.BitBtn2, &g.Edit3, &g.Panel6, &g.Panel7, &g.C03,
                                                              &g.Panel8, &g.ComboBox4, &g.Label8})
        EXPECT_TRUE(c->enabled()) << c->name();
    g.CheckBox7.setChecked(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&g.BitBtn2, &g.CheckBox13, &g.Edit3, &g.ComboBox6,
                                                              &g.ComboBox7, &g.CheckBox8, &g.Panel8, &g.ComboBox4})
        EXPECT_FALSE(c->enabled()) << c->name();
    // The master box stays usable, otherwise the group could not be switched on again.
    EXPECT_TRUE(g.CheckBox7.enabled());
    // Clearing the date box while the group is off shows that switching the group back on does not
    // enable ComboBox4 by itself.
    g.CheckBox13.setChecked(false);
    g.CheckBox7.setChecked(true);
    EXPECT_FALSE(g.ComboBox4.enabled());
}

// The open points of the stored values.
TEST_F(Inscription, StoredValuesOutsideTheLists) {
    // Each stored value has its own fallback. The size goes to entry 1, 10 points; the face list
    // stays unselected while the preview uses Arial; format 12 yields no date, leaving "Hi " with
    // its space; and place 7 stamps as place 0.
    start({{"InscriptionFontSize", Dword(15)},
           {"InscriptionFontName", Dword(99)},
           {"DateTimeFormat", Dword(12)},
           {"EnableDateTime", Dword(1)},
           {"InscriptionText", testing::Sz("Hi")},
           {"InscriptionEnabled", Dword(1)},
           {"InscriptionCoordinates", Dword(7)}});
    EXPECT_EQ(group().ComboBox7.itemIndex(), 1);
    EXPECT_EQ(group().Panel8.font().size, 10);
    EXPECT_EQ(group().ComboBox6.itemIndex(), -1);
    EXPECT_EQ(group().Panel8.font().name, "Arial");
    EXPECT_EQ(preview(), "Hi ");
    fakes().grabber.screen = PictureBuffer(300, 200, 24);
    Capture capture = form().pipeline().ScreenShot();
    group().StampInscription(capture);
    // ScreenShot draws no text itself, so the single entry comes from the explicit stamp. The
    // default place 3 would have put this 21 wide text at x = 300 - 15 - 21 = 264, which sets the
    // fallback to place 0 apart.
    ASSERT_EQ(fakes().text.drawn.size(), 1U);
    EXPECT_EQ(fakes().text.drawn[0].x, 15);
    EXPECT_EQ(fakes().text.drawn[0].y, 15);
}

TEST_F(Inscription, StampDrawsThePreviewState) {
    start({{"InscriptionEnabled", Dword(1)}, {"InscriptionText", testing::Sz("Hello")}});
    fakes().grabber.screen = PictureBuffer(1024, 768, 24);
    Capture capture = form().pipeline().ScreenShot();
    group().StampInscription(capture);
    group().CheckBox8.setChecked(true);
    group().StampInscription(capture);
    group().CheckBox7.setChecked(false);
    group().StampInscription(capture);
    // Three stamps leave two drawings, because StampInscription draws nothing once CheckBox7 is
    // off.
    ASSERT_EQ(fakes().text.drawn.size(), 2U);
    const auto& opaque = fakes().text.drawn[0];
    EXPECT_EQ(opaque.text, "Hello");
    EXPECT_EQ(opaque.font, (TextFont{"Arial", 10, false, true, false, false}));
    EXPECT_EQ(opaque.textColor, DefaultFontColor);
    EXPECT_EQ(opaque.background, ui::color::Black);
    EXPECT_EQ(opaque.x, 1024 - 15 - 35);  // right bottom corner, 35 x 16 measured
    EXPECT_EQ(opaque.y, 768 - 15 - 16);
    EXPECT_LT(fakes().text.drawn[1].background, 0);  // transparent: no cell
}

TEST_F(Inscription, CaptureStampsFirst) {
    start({{"InscriptionEnabled", Dword(1)}});
    fakes().keyboard.down = {0x2C};  // Print Screen
    // The tick of Timer1 notices the key held down and starts the capture, which stamps the
    // picture exactly once.
    form().Timer1.tick();
    EXPECT_EQ(fakes().text.drawn.size(), 1U);
}

TEST_F(Inscription, PlacementPanelOkAndCancel) {
    start();
    PlacementPanel& p = panel();
    form().inscription.BitBtn2Click();
    EXPECT_TRUE(p.Panel3.visible());
    p.ComboBox5.select(6);
    // Place 6 centres the text both ways and uses no offset, so the offset controls are disabled.
    EXPECT_FALSE(p.Label25.enabled());
    EXPECT_FALSE(p.SpeedButton3.enabled());
    // Calling the handlers directly bypasses the enabled state, so the offset still goes from 15
    // to 16 and Cancel has something to undo.
    p.SpeedButton1.onMouseDown(0, 1, 1);
    p.SpeedButton1.onMouseUp(0, 1, 1);
    EXPECT_EQ(p.Panel9.caption(), "16");
    p.Button9.click();
    EXPECT_FALSE(p.Panel3.visible());
    // Cancel puts back the committed values, place 3 and offset 15.
    EXPECT_EQ(p.ComboBox5.itemIndex(), 3);
    EXPECT_EQ(p.Panel9.caption(), "15");
    EXPECT_FALSE(p.Label25.enabled());  // Cancel does not run PositionSelect

    form().inscription.BitBtn2Click();
    // Opening the panel applies the enabling rule again, now for the restored place 3, which uses
    // both offsets.
    EXPECT_TRUE(p.Label25.enabled());
    p.ComboBox5.select(4);
    // Place 4 is centred horizontally, so only the vertical offset in Panel10 can be edited.
    EXPECT_TRUE(p.Panel10.enabled());
    EXPECT_FALSE(p.Panel9.enabled());
    p.SpeedButton3.onMouseDown(0, 1, 1);
    p.SpeedButton3.onMouseUp(0, 1, 1);
    EXPECT_EQ(form().placement.insY, 15);  // only OK commits
    p.Button8.click();
    EXPECT_FALSE(p.Panel3.visible());
    EXPECT_EQ(form().placement.insY, 16);
    EXPECT_EQ(p.ComboBox5.itemIndex(), 4);
    form().inscription.BitBtn2Click();
    p.Image6.click();  // the close box cancels too
    EXPECT_FALSE(p.Panel3.visible());
}

TEST_F(Inscription, SpinButtonsRepeatAndLimits) {
    start({{"InsX", Dword(1)}, {"InsY", Dword(500)}});
    PlacementPanel& p = panel();
    EXPECT_EQ(p.Panel10.caption(), "500");
    // The press itself makes the first step, from 1 to 0, and starts the timer for the repeats.
    p.SpeedButton2.onMouseDown(0, 1, 1);
    EXPECT_EQ(p.Panel9.caption(), "0");
    EXPECT_TRUE(p.Timer2.enabled());
    EXPECT_EQ(p.Timer2.interval(), 500U);
    EXPECT_EQ(fakes().dialogs.beeps, 0);
    // The first tick shortens the interval from 500 to 40, so a held button waits once and then
    // repeats quickly.
    p.Timer2.tick();
    p.Timer2.tick();
    EXPECT_EQ(p.Timer2.interval(), 40U);
    EXPECT_EQ(p.Panel9.caption(), "0");
    EXPECT_EQ(fakes().dialogs.beeps, 2);  // a beep at every step at the limit
    p.SpeedButton2.onMouseUp(0, 1, 1);
    EXPECT_FALSE(p.Timer2.enabled());
    // Release restores the long interval, so the next press starts with the full delay again.
    EXPECT_EQ(p.Timer2.interval(), 500U);

    // A stored 500 lies above the upper limit of 150 and is kept as it is. Stepping down takes off
    // one, but stepping up from 499 lands on 150 and counts as hitting the limit, hence the third
    // beep.
    p.SpeedButton4.onMouseDown(0, 1, 1);
    p.SpeedButton4.onMouseUp(0, 1, 1);
    EXPECT_EQ(p.Panel10.caption(), "499");
    p.SpeedButton3.onMouseDown(0, 1, 1);
    p.SpeedButton3.onMouseUp(0, 1, 1);
    EXPECT_EQ(p.Panel10.caption(), "150");
    EXPECT_EQ(fakes().dialogs.beeps, 3);
}

TEST_F(Inscription, TitleStripDragsAndCloseBoxLooks) {
    start();
    PlacementPanel& p = panel();
    // Only a press near the top edge starts a drag: y = 30 is ignored, y = 10 makes Panel3 the
    // moved control.
    p.Panel3.onMouseDown(0, 50, 30);
    EXPECT_EQ(form().movedControl(), nullptr);
    p.Panel3.onMouseDown(0, 50, 10);
    EXPECT_EQ(form().movedControl(), &p.Panel3);
    // Moving over Image7 hides it, and moving over Label21 brings it back.
    p.Image7.onMouseMove(0, 1, 1);
    EXPECT_FALSE(p.Image7.visible());
    p.Label21.onMouseMove(0, 1, 1);
    EXPECT_TRUE(p.Image7.visible());
    p.Panel4.onMouseDown(0, 1, 1);
    EXPECT_EQ(p.Panel4.bevelOuter(), ui::BevelCut::Lowered);
    p.Panel4.onMouseUp(0, 1, 1);
    EXPECT_EQ(p.Panel4.bevelOuter(), ui::BevelCut::Raised);
}

}  // namespace
}  // namespace pixmerle
