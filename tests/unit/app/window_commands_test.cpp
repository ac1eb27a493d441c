/*
 * Sends the main window the commands that show, hide or end it (tray clicks, close, quit, an
 * outside quit request, the end of the session) and reads the result from the form and from what
 * the fake platform recorded. Closing a shown window hides it and the program goes on, while a
 * close query on a hidden one lets the program end and takes the tray icon away. An open viewer or
 * selection changes that answer through the shared quit flag. The fakes' lists keep growing, so a
 * test that counts calls or writes clears them just before the step it measures.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "settings/autorun.h"
#include "settings/settings_store.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

class WindowCommands : public testing::StartedApp {
protected:
    // Writes of settings values, not counting the autorun value beside them.
    std::size_t settingsWritten() const {
        // Counts writes, not distinct names: a value written twice counts twice. Clear writeOrder
        // before the save being measured, or earlier writes are added in.
        return static_cast<std::size_t>(
            std::count_if(fakes.registry.writeOrder.begin(), fakes.registry.writeOrder.end(),
                          [](const std::string& name) { return name != AutorunValueName; }));
    }
};

TEST_F(WindowCommands, DoubleClickOnIconTogglesTheWindowAndOtherClicksDoNothing) {
    form().IconMessage(513);  // single left click
    form().IconMessage(514);
    EXPECT_FALSE(form().visible());
    // The press and release before this left the window hidden, so the change seen next comes from
    // message 515 alone.
    form().IconMessage(515);
    EXPECT_TRUE(form().visible());
    EXPECT_EQ(form().PageControl1.activePageIndex(), 1);
    form().IconMessage(515);
    EXPECT_FALSE(form().visible());
    EXPECT_FALSE(form().closed());  // hidden, still running
}

TEST_F(WindowCommands, TrayMenuOffersItsItemsAtTheCursorAndRunsTheChoice) {
    struct Case {
        int choice;
        bool shown;
        int page;
    };
    // Choice -1 is a menu closed without picking anything: the window stays hidden and the page in
    // that case is not checked. Choices 0 and 1 both show the window and differ in the page they
    // open, 1 for Settings and 3 for About.
    for (const Case c : {Case{0, true, 1}, Case{1, true, 3}, Case{-1, false, 1}}) {
        // Each pass starts hidden, otherwise the window shown by the choice before would make the
        // -1 case fail.
        form().hide();
        fakes.menus.choice = c.choice;
        form().IconMessage(516);
        EXPECT_EQ(form().visible(), c.shown) << c.choice;
        if (c.shown) {
            EXPECT_EQ(form().PageControl1.activePageIndex(), c.page);
        }
    }
    // The menu is offered afresh at each message, so this is the one from the last pass.
    const auto& items = fakes.menus.offered.back();
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0].caption, "Settings");
    EXPECT_TRUE(items[0].isDefault);
    EXPECT_EQ(items[1].caption, "About...");
    EXPECT_TRUE(items[2].separator);
    EXPECT_EQ(items[3].caption, "Capture after a delay");
    EXPECT_EQ(items[4].caption, "Pin the last capture");
    EXPECT_FALSE(items[4].enabled);  // no capture yet in this run
    EXPECT_EQ(items[5].caption, "Include the mouse pointer");
    EXPECT_FALSE(items[5].checked);  // off unless asked for
    EXPECT_EQ(items[6].caption, "Copy to clipboard");
    EXPECT_EQ(items[7].caption, "Notify after capture");
    EXPECT_FALSE(items[7].checked);  // off unless asked for
    EXPECT_TRUE(items[8].separator);
    EXPECT_EQ(items[9].caption, "Quit");
    // The submenu's entries take part in the numbering of choices, so adding or removing one here
    // shifts the number of every item below it.
    const auto& delayed = items[3].submenu;
    ASSERT_EQ(delayed.size(), 7u);
    const char* const captions[] = {"Screen", "Window", "Area", "", "3 seconds", "5 seconds", "10 seconds"};
    for (std::size_t i = 0; i < delayed.size(); ++i) EXPECT_EQ(delayed[i].caption, captions[i]);
    EXPECT_TRUE(delayed[3].separator);
    EXPECT_TRUE(delayed[5].checked && delayed[5].radio);  // 5 seconds unless chosen otherwise
    EXPECT_EQ(fakes.menus.shownAt.back().x, fakes.screen.cursor.x);
    EXPECT_EQ(fakes.menus.shownAt.back().y, fakes.screen.cursor.y);
}

TEST_F(WindowCommands, TrayMenuTextsFollowTheInterfaceLanguage) {
    form().mainSettings.ComboBox8.setItemIndex(1);
    // Separators and the parent item count too: 0 to 3 are the first four items, 4 to 10 the seven
    // delays, 11 to 14 the next four, 15 the separator and 16 the last item.
    fakes.menus.choice = 16;  // "Выход", counted depth first: the quit command still answers to its item
    form().mainSettings.CheckBox9.setChecked(true);
    // With No the program stays, so the form and the offered menu can still be examined.
    fakes.dialogs.nextAnswer = answer::No;
    form().IconMessage(516);
    const auto& items = fakes.menus.offered.back();
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0].caption, "Настройки");
    EXPECT_EQ(items[1].caption, "О программе");
    EXPECT_EQ(items[3].caption, "Снимок с задержкой");
    EXPECT_EQ(items[4].caption, "Закрепить последний снимок");
    EXPECT_EQ(items[5].caption, "Включать указатель мыши");
    EXPECT_EQ(items[6].caption, "Копировать в буфер обмена");
    EXPECT_EQ(items[7].caption, "Уведомлять о снимке");
    EXPECT_EQ(items[9].caption, "Выход");
    const char* const captions[] = {"Экран", "Окно", "Область", "", "3 секунды", "5 секунд", "10 секунд"};
    for (std::size_t i = 0; i < items[3].submenu.size(); ++i) EXPECT_EQ(items[3].submenu[i].caption, captions[i]);
    // The question is the proof that choice 16 reached the quit command and not a neighbouring
    // item.
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].text, "Вы действительно хотите выйти из программы?");
}

TEST_F(WindowCommands, HidingRestoresTheSettingsLayoutAndHidesThePreviewTab) {
    // The preview state is set by hand, without a capture, so that hiding has something to undo:
    // the tab, Button1 and the places of the other two buttons.
    form().TabSheet1.setTabVisible(true);
    form().SetPreviewLayout();
    form().show();
    form().Button3.click();  // Close
    EXPECT_FALSE(form().visible());
    EXPECT_FALSE(form().closed());
    EXPECT_FALSE(form().TabSheet1.tabVisible());
    EXPECT_FALSE(form().Button1.visible());
    EXPECT_EQ(form().Button3.left(), 97);
    EXPECT_EQ(form().Button2.left(), 293);
}

TEST_F(WindowCommands, HideRecentresOnlyWithoutRestoreWindowPlace) {
    fakes.screen.screenWidth = 1280;
    fakes.screen.screenHeight = 1024;
    for (bool restore : {true, false}) {
        form().mainSettings.CheckBox4.setChecked(restore);
        // Moved off centre on both passes, because the second would otherwise begin where the
        // first left the window.
        form().setBounds({5, 6, form().width(), form().height()});
        form().show();
        form().close();
        // Each half is rounded down by itself, which matters for an odd size: a width of 401 gives
        // 640 - 200 = 440, while (1280 - 401) / 2 would give 439.
        EXPECT_EQ(form().left(), restore ? 5 : 1280 / 2 - form().outerWidth() / 2);
        EXPECT_EQ(form().top(), restore ? 6 : 1024 / 2 - form().outerHeight() / 2);
    }
}

TEST_F(WindowCommands, CloseWhileHiddenEndsTheProgramAndRemovesTheIcon) {
    fakes.tray.calls.clear();
    EXPECT_TRUE(form().FormCloseQuery());
    ASSERT_EQ(fakes.tray.calls.size(), 1u);
    EXPECT_EQ(fakes.tray.calls.back().op, fake::FakeTray::Op::Remove);
}

TEST_F(WindowCommands, ViewerOpenKeepsTheProgramUnlessQuitting) {
    for (bool quitting : {false, true}) {
        app.viewer()->show();
        quitRequested() = quitting;
        // The query closes the viewer in both cases, and the flag decides whether the program may
        // end as well. The flag is used up here, so a later close does not inherit the request.
        EXPECT_EQ(form().FormCloseQuery(), quitting);
        EXPECT_FALSE(app.viewer()->visible());
        EXPECT_FALSE(quitRequested());
    }
}

TEST_F(WindowCommands, SelectionOpenClosesItAndSkipsSavingAndTheIcon) {
    for (bool quitting : {false, true}) {
        app.selection()->show();
        // Set on each pass, since this branch leaves the flag as it finds it.
        quitRequested() = quitting;
        fakes.tray.calls.clear();
        EXPECT_EQ(form().FormCloseQuery(), quitting);
        EXPECT_FALSE(app.selection()->visible());
        EXPECT_TRUE(fakes.tray.calls.empty());  // the icon stays
        EXPECT_EQ(quitRequested(), quitting);   // not cleared on this branch
    }
}

// Log-off: nothing may hold it up. Every value that can be written is saved without a box,
// whichever windows are open; the quit command still reports and stays.
TEST_F(WindowCommands, EndOfSessionSavesWhatItCanWithoutAWord) {
    // Not an integer, so the screenshot number is the one value that cannot be stored. It stays in
    // the box for the second EndSession below.
    form().autosave.Edit5.setText("1.5");
    form().autosave.Edit4.setText("Shot-");
    form().show();
    app.viewer()->show();
    // Emptied so that a value found afterwards was written by this EndSession and not by an
    // earlier save.
    fakes.registry.keys.clear();
    fakes.registry.writeOrder.clear();
    fakes.tray.calls.clear();
    form().EndSession();
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    EXPECT_FALSE(form().visible());
    EXPECT_FALSE(app.viewer()->visible());
    const auto& key = fakes.registry.keys[fake::FakeRegistry::keyName(RegistryRoot::CurrentUser, SettingsKeyPath)];
    // One less than the full count, for the number that is no integer. The next lines check that
    // it is the one left out.
    EXPECT_EQ(settingsWritten(), testing::SettingCount() - 1);
    EXPECT_EQ(key.count("screenshotnumber"), 0U);
    EXPECT_EQ(key.count("name"), 1U);
    ASSERT_FALSE(fakes.tray.calls.empty());
    EXPECT_EQ(fakes.tray.calls.back().op, fake::FakeTray::Op::Remove);

    // A failed write is skipped too; the values after it are still written.
    fakes.registry.writeOrder.clear();
    // This is a setting of its own, apart from the autorun value that settingsWritten leaves out,
    // so refusing it lowers the count by one more: the bad number and this one make two.
    fakes.registry.unwritable = {"Autorun"};
    app.selection()->show();
    form().EndSession();
    EXPECT_FALSE(app.selection()->visible());
    EXPECT_EQ(settingsWritten(), testing::SettingCount() - 2);
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

TEST_F(WindowCommands, QuitWithANumberThatIsNoIntegerReportsAndStays) {
    // Without the question, the one box expected below can only be the report of the bad number.
    form().mainSettings.CheckBox9.setChecked(false);
    form().autosave.Edit5.setText("1.5");
    form().CloseProgram();
    ASSERT_EQ(fakes.dialogs.shown.size(), 1U);
    EXPECT_EQ(fakes.dialogs.shown[0].text, "'1.5' is not a valid integer value");
    EXPECT_FALSE(form().closed());
}

TEST_F(WindowCommands, QuitWithoutConfirmationEndsAtOnce) {
    form().mainSettings.CheckBox9.setChecked(false);
    form().show();
    form().CloseProgram();
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    EXPECT_TRUE(form().closed());
}

TEST_F(WindowCommands, ConfirmationBoxAnswers) {
    struct Case {
        const char* name;
        int answer;
        bool boxCheckedOnClose;
        bool ends;
    };
    const Case cases[] = {
        {"Yes", answer::Yes, true, true},
        {"No", answer::No, true, false},
        {"closed box", answer::Cancel, true, false},
        {"No with the box cleared", answer::No, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A program of its own for each case, because some cases end it and one changes the
        // setting that asks the question.
        fake::FakePlatform p;
        Application a{p.platform};
        ASSERT_TRUE(a.start(1));
        a.mainForm().Timer1.tick();
        a.mainForm().show();
        p.dialogs.nextAnswer = c.answer;
        // The check box in the question is taken over whatever the answer: in the last case No
        // keeps the program running and still turns the question off for next time.
        p.dialogs.checkedOnClose = c.boxCheckedOnClose;
        a.mainForm().CloseProgram();
        ASSERT_EQ(p.dialogs.shown.size(), 1u);
        EXPECT_EQ(p.dialogs.shown[0].text, "You really want to quit program?");
        EXPECT_EQ(p.dialogs.shown[0].caption, "Pixmerle");
        EXPECT_EQ(p.dialogs.lastCheckText, "To ask before exit");
        EXPECT_TRUE(p.dialogs.checkedOnShow);
        EXPECT_EQ(a.mainForm().mainSettings.CheckBox9.checked(), c.boxCheckedOnClose);
        EXPECT_EQ(a.mainForm().closed(), c.ends);
        EXPECT_EQ(a.mainForm().visible(), !c.ends);
    }
}

// The installer's request: never the question, whatever is open; the settings saved and the
// icon gone as at Quit.
TEST_F(WindowCommands, QuitRequestEndsWithoutTheQuestionAndSaves) {
    struct Case {
        const char* name;
        bool shown, viewer, selection;
    };
    for (const Case c : {Case{"hidden", false, false, false}, Case{"shown", true, false, false},
                         Case{"viewer open", true, true, false}, Case{"selection open", false, false, true}}) {
        SCOPED_TRACE(c.name);
        fake::FakePlatform p;
        Application a{p.platform};
        ASSERT_TRUE(a.start(1));
        a.mainForm().Timer1.tick();
        a.mainForm().Timer1.tick();  // the icon is added
        // The question is switched on here; without this check, an empty list of boxes would not
        // show that the request skips it.
        ASSERT_TRUE(a.mainForm().mainSettings.confirmsQuit());
        if (c.shown) a.mainForm().show();
        if (c.viewer) a.viewer()->show();
        if (c.selection) a.selection()->show();
        p.registry.writeOrder.clear();
        p.tray.calls.clear();
        // Unlike the plain close query, which leaves the icon in place while a selection is open,
        // this path removes it in that case too.
        a.mainForm().QuitOnRequest();
        EXPECT_TRUE(p.dialogs.shown.empty());
        EXPECT_TRUE(a.mainForm().closed());
        EXPECT_FALSE(a.viewer()->visible());
        EXPECT_FALSE(a.selection()->visible());
        EXPECT_FALSE(p.registry.writeOrder.empty());  // saved
        ASSERT_FALSE(p.tray.calls.empty());
        EXPECT_EQ(p.tray.calls.back().op, fake::FakeTray::Op::Remove);
    }
}

TEST_F(WindowCommands, StayOnTopRemovesTheIconThenChangesTheStyle) {
    fakes.tray.calls.clear();
    form().mainSettings.CheckBox5.setChecked(true);
    // Exactly one call: the change of style itself does not add the icon again, that is left to
    // the poll tick.
    ASSERT_EQ(fakes.tray.calls.size(), 1u);
    EXPECT_EQ(fakes.tray.calls[0].op, fake::FakeTray::Op::Remove);
    EXPECT_TRUE(form().stayOnTop());
    form().Timer1.tick();  // the next tick adds it back
    EXPECT_EQ(fakes.tray.calls.back().op, fake::FakeTray::Op::Add);
    form().mainSettings.CheckBox5.setChecked(false);
    EXPECT_FALSE(form().stayOnTop());
}

}  // namespace
}  // namespace pixmerle
