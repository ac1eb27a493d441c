/*
 * Drives the about page of the started program through its control handlers and checks what the
 * fakes recorded in return. A left click goes straight to the shell. A context menu first makes
 * the page remember the element it opened on, and the open and copy items then act on that
 * element. Each test gets a new program from the fixture, so a menu opened or a request made in
 * one test does not reach another.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/started_app.h"
#include "ui/colors.h"

namespace pixmerle {
namespace {

class AboutLinks : public testing::StartedApp {
protected:
    AboutPage& about() { return form().about; }
    // Opens an element's context menu with the fake menu answering `choice`.
    void popup(ui::Control& element, int choice) {
        // The choice must be set before the popup, since the menu answers within the call. It
        // counts places in the menu, separator included: 0 opens, 2 copies, -1 dismisses.
        fakes.menus.choice = choice;
        element.onContextPopup(300, 400);
    }
    // Needs a menu opened earlier in the test, as back() on an empty list is undefined. A
    // separator becomes "-", so one comparison covers both the captions and their order.
    [[nodiscard]] std::vector<std::string> lastMenuCaptions() const {
        std::vector<std::string> captions;
        for (const MenuItem& item : fakes.menus.offered.back()) captions.push_back(item.separator ? "-" : item.caption);
        return captions;
    }
};

TEST_F(AboutLinks, ClicksOpenTheirAddressesThroughTheShell) {
    struct Case {
        ui::Control* element;
        const char* address;
    } cases[] = {{&about().Image5, "https://pixmerle.app"},
                 {&about().Label56, "mailto:team@pixmerle.app"},
                 {&about().Label57, "https://pixmerle.app/team"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element->name());
        EXPECT_EQ(c.element->cursor(), ui::Cursor::HandPoint);
        // Drops the request of the previous element, so that the one counted and read at index 0
        // belongs to this click.
        fakes.shell.requests.clear();
        c.element->click();
        ASSERT_EQ(fakes.shell.requests.size(), 1u);
        EXPECT_EQ(fakes.shell.requests[0].owner, form().handle());
        // Compares the whole request, so a stray parameter or another show mode fails as well as a
        // wrong address.
        EXPECT_EQ(fakes.shell.requests[0].request, (ShellRequest{"", c.address, "", "", show::Restore}));
    }
    EXPECT_EQ(about().rememberedElement(), NoLink);  // clicks do not touch the menu's element
}

TEST_F(AboutLinks, EachLabelChangesItsOwnColourWithThePointer) {
    ui::Label& mail = about().Label56;
    ui::Label& home = about().Label57;
    EXPECT_EQ(mail.font().color, ui::color::Blue);
    EXPECT_TRUE(mail.font().underline);
    mail.onMouseMove(0, 3, 3);
    EXPECT_EQ(mail.font().color, ui::color::Red);
    EXPECT_EQ(home.font().color, ui::color::Blue);
    mail.onMouseDown(0, 3, 3);
    EXPECT_EQ(mail.font().color, ui::color::Green);
    // Green lasts only until the pointer moves again: a move after the press turns the label red
    // without waiting for a release.
    mail.onMouseMove(0, 4, 3);
    EXPECT_EQ(mail.font().color, ui::color::Red);
    mail.onMouseLeave();
    EXPECT_EQ(mail.font().color, ui::color::Blue);
    EXPECT_TRUE(mail.font().underline);
}

TEST_F(AboutLinks, MenuCaptionsFollowTheElementAndLanguageEachTimeItOpens) {
    popup(about().Image5, -1);
    EXPECT_EQ(lastMenuCaptions(),
              (std::vector<std::string>{"Open home page of program", "-", "Copy URL to clipboard"}));
    EXPECT_TRUE(fakes.menus.offered.back()[0].isDefault);
    EXPECT_EQ(fakes.menus.shownAt.back().x, 300);
    EXPECT_EQ(fakes.menus.shownAt.back().y, 400);
    // The element is remembered when the menu opens, even though this one was dismissed.
    EXPECT_EQ(about().rememberedElement(), BannerLink);

    popup(about().Label56, -1);
    EXPECT_EQ(lastMenuCaptions(),
              (std::vector<std::string>{"Write letter to author", "-", "Copy E-mail to clipboard"}));
    EXPECT_EQ(about().rememberedElement(), MailLink);

    // No tick or restart follows, so the next popup has to read the new language itself.
    form().mainSettings.ComboBox8.select(1);  // Russian
    popup(about().Label57, -1);
    EXPECT_EQ(lastMenuCaptions(),
              (std::vector<std::string>{"Открыть домашнюю страницу автора", "-", "Копировать URL в буфер обмена"}));
    EXPECT_EQ(about().rememberedElement(), HomePageLink);
    popup(about().Image5, -1);
    EXPECT_EQ(lastMenuCaptions(),
              (std::vector<std::string>{"Открыть домашнюю страницу программы", "-", "Копировать URL в буфер обмена"}));
    EXPECT_TRUE(fakes.shell.requests.empty());  // a dismissed menu does nothing
}

TEST_F(AboutLinks, MenuItemsActOnTheRememberedElement) {
    popup(about().Label56, 2);  // copy from the mail label: the whole mailto: link
    EXPECT_EQ(fakes.clipboard.text, "mailto:team@pixmerle.app");
    EXPECT_EQ(fakes.sound.played, (std::vector<std::string>{"beep"}));

    popup(about().Label57, 0);  // open
    ASSERT_EQ(fakes.shell.requests.size(), 1u);
    EXPECT_EQ(fakes.shell.requests[0].request.file, "https://pixmerle.app/team");

    about().LinkMenuCopyClick();  // the item again, without a new menu: still the home page label
    EXPECT_EQ(fakes.clipboard.text, "https://pixmerle.app/team");
}

TEST_F(AboutLinks, CopyBeepsEvenWhenNothingCanBeCopied) {
    fakes.clipboard.text = "kept";
    about().LinkMenuCopyClick();  // no menu opened yet: nothing to copy, the user's text stays
    EXPECT_EQ(fakes.clipboard.text, "kept");
    fakes.clipboard.refuse = true;
    popup(about().Image5, 2);  // a refused clipboard is not reported
    EXPECT_EQ(fakes.sound.played, (std::vector<std::string>{"beep", "beep"}));
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

TEST_F(AboutLinks, EventLogLinkShowsTheLogOrItsFolder) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("pixmerle-about-" + std::to_string(::getpid()));
    // A log left under the same process number would send the first click to the selecting branch
    // instead of the folder one.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "C:/Data");  // %LOCALAPPDATA% is there already
    fakes.files.root = root;
    fakes.system.dataFolder = "C:\\Data\\Pixmerle";
    about().Label58.click();  // nothing logged yet: the folder is made and opened
    EXPECT_TRUE(std::filesystem::is_directory(root / "C:/Data/Pixmerle"));
    ASSERT_EQ(fakes.shell.requests.size(), 1u);
    EXPECT_EQ(fakes.shell.requests[0].request, (ShellRequest{"", "C:\\Data\\Pixmerle", "", "", show::Restore}));

    // The temporary stream closes the file at the end of this statement, before the click looks
    // for it.
    std::ofstream(root / "C:/Data/Pixmerle/pixmerle.log") << "line\r\n";
    about().Label58.click();  // the log selected in its folder
    EXPECT_EQ(fakes.shell.shownInFolder, (std::vector<std::string>{"C:\\Data\\Pixmerle\\pixmerle.log"}));
    // Still the one request of the first click: selecting the log does not open the folder as
    // well.
    EXPECT_EQ(fakes.shell.requests.size(), 1u);

    fakes.system.dataFolder.clear();  // no folder known: nothing to show
    about().Label58.click();
    EXPECT_EQ(fakes.shell.shownInFolder.size(), 1u);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace pixmerle
