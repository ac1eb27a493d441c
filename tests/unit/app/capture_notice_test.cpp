// The balloons of the tray icon: "Notify after capture" after each autosave (its item, its stored
// value, the click that shows the file) and the key combinations on the very first start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "i18n/text_table.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

namespace fs = std::filesystem;
using testing::Dword;
using testing::Program;
using testing::Sz;
using Values = std::map<std::string, RegistryValue>;

// WM_USER + 5, that is 1024 + 5.
constexpr long BalloonClicked = 1029;  // NIN_BALLOONUSERCLICK
// The two numbers place the same item in different ways. An entry added above it at the top level
// moves both, while one added inside a submenu above it moves only this one.
constexpr int NoticeChoice = 14;       // the tray menu's "Notify after capture", counted depth first
constexpr int NoticeItem = 7;          // and its place among the top items

// The index picks one of several texts under a component: for FirstStartNotice 0 is the balloon's
// title and 1 its body.
std::string Text(std::string_view component, Language language, int index = 0) {
    return std::string(i18n::TableText("TForm2", component, i18n::Prop::BoxText, language, index));
}

TEST(CaptureNoticeTexts, BothLanguages) {
    EXPECT_EQ(i18n::TableText("TForm2", "N6", i18n::Prop::MenuCaption, Language::English), "Notify after capture");
    EXPECT_EQ(i18n::TableText("TForm2", "N6", i18n::Prop::MenuCaption, Language::Russian), "Уведомлять о снимке");
    for (const Language language : {Language::English, Language::Russian}) {
        SCOPED_TRACE(static_cast<int>(language));
        EXPECT_FALSE(Text("CaptureNotice", language).empty());
        EXPECT_FALSE(Text("FirstStartNotice", language, 0).empty());
        // The four key combinations, each on its own line.
        const std::string keys = Text("FirstStartNotice", language, 1);
        // The leading newline makes each search match only at the start of a line.
        for (const char* combination : {"\nAlt + Print Screen", "\nCtrl + Print Screen", "\nShift + Print Screen"}) {
            EXPECT_NE(keys.find(combination), std::string::npos) << combination;
        }
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(keys.rfind("Print Screen", 0), 0U) << "the plain key comes first";
        // size() counts bytes, and a Cyrillic letter takes two in UTF-8, so for Russian this is
        // stricter than a limit in characters.
        EXPECT_LE(keys.size(), 255U) << "the shell keeps 255 characters";
    }
    EXPECT_NE(Text("FirstStartNotice", Language::English, 1), Text("FirstStartNotice", Language::Russian, 1));
}

// Unlike StartedApp, SetUp here only prepares the disk folder. Each test starts the program itself
// through startWith, because the settings must be seeded before the start.
class CaptureNotice : public ::testing::Test, protected Program {
protected:
    void SetUp() override {
        fs::create_directories(root / "C:");
        fakes.files.root = root;
    }
    void TearDown() override { fs::remove_all(root); }
    void startWith(Values values) {
        // emplace leaves a name that is already there alone, so a value given by the test wins
        // over these three.
        values.emplace("AutosaveEnabled", Dword(1));
        values.emplace("AutosaveDir", Sz("C:\\Shots"));
        values.emplace("AutosaveBeep", Dword(0));
        start(&values);
        form().Timer1.tick();  // the icon
    }
    // One full press and its save: a tick with the key down, a tick with it up, then settle() runs
    // the queued save and ticks once more to take its outcome. A balloon can be expected only
    // after that last tick.
    void capture() {
        fakes.keyboard.down = {vk::PrintScreen};
        form().Timer1.tick();
        fakes.keyboard.down.clear();
        form().Timer1.tick();
        settle();
    }
    fs::path root = fs::temp_directory_path() / ("pixmerle-notice-" + std::to_string(::getpid()));
};

TEST_F(CaptureNotice, OffByDefaultAndKeptAsTheTrayItemLeftIt) {
    startWith({});
    EXPECT_FALSE(form().pipeline().noticesCaptures());
    capture();
    EXPECT_TRUE(fakes.tray.balloons.empty());

    fakes.menus.choice = NoticeChoice;
    // 516 is WM_RBUTTONDOWN, which opens the tray menu; the fake menu then picks the notice item.
    form().IconMessage(516);
    EXPECT_TRUE(form().pipeline().noticesCaptures());
    form().IconMessage(516);
    // The menu is recorded as it was offered, before the same choice switched the notice off
    // again. So the item is checked here while the setting already reads false.
    EXPECT_TRUE(fakes.menus.offered.back()[NoticeItem].checked);
    EXPECT_FALSE(form().pipeline().noticesCaptures());

    form().pipeline().ToggleCaptureNotice();
    ASSERT_TRUE(form().pipeline().noticesCaptures());
    ASSERT_TRUE(form().settings().SaveSettings());
    ASSERT_NE(stored("CaptureNotice"), nullptr);
    EXPECT_EQ(stored("CaptureNotice")->type, regtype::Dword);
    EXPECT_EQ(stored("CaptureNotice")->data, Dword(1).data);
    // Any stored 5 loads as on just like 1, so the value is not compared with 1. Each round uses
    // its own Program and thus its own fake registry.
    for (const auto& [value, loaded] : {std::pair{Dword(0), false}, std::pair{Dword(5), true}}) {
        Program again;
        const Values values{{"CaptureNotice", value}};
        again.start(&values);
        EXPECT_EQ(again.form().pipeline().noticesCaptures(), loaded);
    }
}

TEST_F(CaptureNotice, EachAutosaveShowsTheFileAndTheClickShowsItInItsFolder) {
    startWith({{"CaptureNotice", Dword(1)}, {"Language", Dword(1)}});
    capture();
    capture();
    ASSERT_EQ(fakes.tray.balloons.size(), 2U);
    EXPECT_EQ(fakes.tray.balloons[0].title, "Снимок сохранён");
    EXPECT_EQ(fakes.tray.balloons[0].text, "Screenshot-0.bmp");
    EXPECT_EQ(fakes.tray.balloons[1].text, "Screenshot-1.bmp");
    // The click follows two balloons and must lead to the file of the later one. The balloon's
    // text holds only the file name, while the shell gets the full path.
    form().IconMessage(BalloonClicked);
    EXPECT_EQ(fakes.shell.shownInFolder, std::vector<std::string>{"C:\\Shots\\Screenshot-1.bmp"});
}

TEST_F(CaptureNotice, NothingWithoutTheIconOrAfterAFailedSave) {
    startWith({{"CaptureNotice", Dword(1)}, {"TrayIconEnabled", Dword(0)}});
    capture();
    // Shows that the save itself worked, so the missing balloon is due to the missing icon.
    EXPECT_TRUE(fs::exists(root / "C:" / "Shots" / "Screenshot-0.bmp"));
    EXPECT_TRUE(fakes.tray.balloons.empty());

    // Brings the icon back, and the tick puts it up. Without this the second half would pass for
    // the same reason as the first.
    form().mainSettings.CheckBox3.setChecked(true);
    form().Timer1.tick();
    // Two folder levels are missing here, C:\a and b inside it, whereas C:\Shots lacked only its
    // last one.
    form().autosave.Edit1.setText("C:\\a\\b");  // cannot be made: the save fails
    capture();
    EXPECT_TRUE(fakes.tray.balloons.empty());
    form().IconMessage(BalloonClicked);  // no balloon of a file: nothing opens
    EXPECT_TRUE(fakes.shell.shownInFolder.empty());
}

TEST(FirstStartNotice, OnlyWithoutASettingsKeyOnceTheIconIsThere) {
    {
        Program first;
        // With no stored language the program goes by the system's language name, hence the
        // Russian texts below.
        first.fakes.system.languageName = "Русский";
        first.start(nullptr);
        EXPECT_TRUE(first.fakes.tray.balloons.empty()) << "the icon comes with the next tick";
        first.form().Timer1.tick();
        // The second tick with the icon up must not show the balloon again: the count stays at
        // one.
        first.form().Timer1.tick();
        ASSERT_EQ(first.fakes.tray.balloons.size(), 1U);
        EXPECT_EQ(first.fakes.tray.balloons[0].title, Text("FirstStartNotice", Language::Russian, 0));
        EXPECT_EQ(first.fakes.tray.balloons[0].text, Text("FirstStartNotice", Language::Russian, 1));
        first.form().IconMessage(BalloonClicked);
        EXPECT_TRUE(first.fakes.shell.shownInFolder.empty());
    }
    {
        Program again;  // a key, even an empty one: not the first start
        // An empty map is not the same as null: start() creates the key for it, and the key's
        // presence alone rules out a first start.
        const Values none;
        again.start(&none);
        again.form().Timer1.tick();
        EXPECT_TRUE(again.fakes.tray.balloons.empty());
    }
}

}  // namespace
}  // namespace pixmerle
