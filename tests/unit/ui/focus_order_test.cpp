/*
 * Checks keyboard navigation on the started application's form: which controls are tab stops and
 * in what order, how stepping wraps at the ends, which radio button is next in a group, and which
 * page follows the active one. Each test first puts the form into a state and then asks the free
 * functions in ui, whose answers follow the controls' state at the time of the call. A list taken
 * before a change therefore doesn't show it and has to be fetched again.
 */
#include "ui/focus_order.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

class FocusOrder : public testing::StartedApp {
protected:
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const ui::Control* c : ui::TabOrder(form())) out.push_back(c->name());
        return out;
    }
};

TEST_F(FocusOrder, SettingsPageInDesignOrderThenTheBarsButtons) {
    form().ShowSettingsPage();
    // ComboBox10 waits for its check box; a radio group is one stop, at its checked button;
    // the sound's WAVE row is off while the standard notice is chosen.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"CheckBox3", "CheckBox4", "CheckBox9", "CheckBox11", "CheckBox2", "ComboBox3",
                                        "ComboBox8", "CheckBox5", "TrackBar1", "CheckBox18", "ComboBox9",
                                        "RadioButton4", "CheckBox6", "BitBtn1", "RadioButton1", "Button3", "Button2"}));
    // Choosing RadioButton5 moves its group's single stop there from RadioButton4; choosing
    // RadioButton3 brings in the WAVE row, Edit2 and Button11.
    form().priority.RadioButton5.click();
    form().sound.RadioButton3.click();
    const std::vector<std::string> after = names();
    EXPECT_NE(std::find(after.begin(), after.end(), "RadioButton5"), after.end());
    EXPECT_EQ(std::find(after.begin(), after.end(), "RadioButton4"), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), "Edit2"), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), "Button11"), after.end());
}

TEST_F(FocusOrder, ColourSwatchesAreStopsWhileTheInscriptionIsOn) {
    form().ShowSettingsPage();
    form().PageControl1.setActivePageIndex(2);
    // Builds the order anew on each call, so it sees the check box changes made between the
    // checks.
    const auto has = [this](const char* name) {
        const std::vector<std::string> order = names();
        return std::find(order.begin(), order.end(), name) != order.end();
    };
    form().inscription.CheckBox7.setChecked(false);
    EXPECT_FALSE(has("Panel6"));
    form().inscription.CheckBox7.setChecked(true);
    std::vector<std::string> order = names();
    // A missing name gives order.size(), which would pass as "later than" a control that is
    // present; the ASSERT below rules that out before positions are compared.
    const auto at = [&order](const char* name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    ASSERT_TRUE(has("Panel6") && has("Panel7"));
    EXPECT_LT(at("ComboBox7"), at("Panel6"));  // in design order
    EXPECT_LT(at("Panel6"), at("Panel7"));
    EXPECT_LT(at("Panel7"), at("CheckBox8"));
    EXPECT_FALSE(has("Panel8"));  // the preview strip is no stop
}

TEST_F(FocusOrder, NextWrapsBothWays) {
    form().ShowSettingsPage();
    const std::vector<ui::Control*> order = ui::TabOrder(form());
    EXPECT_EQ(ui::NextInOrder(order, order.back(), true), order.front());
    EXPECT_EQ(ui::NextInOrder(order, order.front(), false), order.back());
    EXPECT_EQ(ui::NextInOrder(order, order[0], true), order[1]);
    // The form itself is not in the list: going forward enters at the first stop, going back at
    // the last.
    EXPECT_EQ(ui::NextInOrder(order, &form(), true), order.front());  // from outside the order
    EXPECT_EQ(ui::NextInOrder(order, &form(), false), order.back());
    EXPECT_EQ(ui::NextInOrder({}, nullptr, true), nullptr);
}

TEST_F(FocusOrder, RadioNeighboursStayInTheirGroupAndSkipDisabledOnes) {
    form().ShowSettingsPage();
    SoundGroup& sound = form().sound;
    // The group runs 1, 2, 3 and wraps: forward from 3 is 1, back from 1 is 3.
    EXPECT_EQ(ui::RadioNeighbour(sound.RadioButton1, true), &sound.RadioButton2);
    EXPECT_EQ(ui::RadioNeighbour(sound.RadioButton3, true), &sound.RadioButton1);
    EXPECT_EQ(ui::RadioNeighbour(sound.RadioButton1, false), &sound.RadioButton3);
    EXPECT_EQ(ui::RadioNeighbour(form().priority.RadioButton4, true), &form().priority.RadioButton5);
    sound.RadioButton2.setEnabled(false);
    EXPECT_EQ(ui::RadioNeighbour(sound.RadioButton1, true), &sound.RadioButton3);
    // With RadioButton5 disabled the search ends in null, not in the button it started from.
    form().priority.RadioButton5.setEnabled(false);
    EXPECT_EQ(ui::RadioNeighbour(form().priority.RadioButton4, true), nullptr);
}

TEST_F(FocusOrder, PagesTurnOverTheShownTabsOnly) {
    ui::PageControl& pages = form().PageControl1;
    pages.setActivePageIndex(1);
    EXPECT_EQ(ui::NextPageIndex(pages, true), 2);
    // Going back from 1 passes over hidden page 0 and wraps to 3; forward from 3 passes over it to
    // 1, until its tab is shown.
    EXPECT_EQ(ui::NextPageIndex(pages, false), 3);  // the preview's tab is hidden
    pages.setActivePageIndex(3);
    EXPECT_EQ(ui::NextPageIndex(pages, true), 1);
    form().TabSheet1.setTabVisible(true);
    EXPECT_EQ(ui::NextPageIndex(pages, true), 0);
}

}  // namespace
}  // namespace pixmerle
