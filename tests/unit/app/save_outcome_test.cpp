// What the window does with the writer's outcomes on the path the program runs: the sound, the
// captures of failed saves, the one report at a time, the close, the log-off and a writer that
// cannot start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "output/save_error.h"
#include "output/save_error_report.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

namespace fs = std::filesystem;

// The one mapping every save's failure goes through: which path the report names and which
// system code it explains.
TEST(FailedSaveFrom, EachErrorAndKindOfSave) {
    const SaveError named("cannot create the file", 5, "C:\\Shots\\a.png");
    const SaveError encoder("JPEG compression failed");
    const std::bad_alloc memory;
    const std::runtime_error other("no thread can be started");
    struct Case {
        const char* what;
        const std::exception& error;
        SaveKind kind;
        FailedSave expected;  // path, code, unexpected
    };
    const Case cases[] = {
        {"chosen file, save error", named, SaveKind::Chosen, {"C:\\chosen.png", 5, false}},
        {"chosen file, encoder", encoder, SaveKind::Chosen, {"C:\\chosen.png", 0, false}},
        {"chosen file, memory", memory, SaveKind::Chosen, {"C:\\chosen.png", system_error::NotEnoughMemory, false}},
        {"chosen file, other", other, SaveKind::Chosen, {"C:\\chosen.png", 0, true}},
        {"autosave, save error", named, SaveKind::Autosave, {"C:\\Shots\\a.png", 5, false}},
        {"autosave, encoder", encoder, SaveKind::Autosave, {"", 0, false}},
        {"autosave, memory", memory, SaveKind::Autosave, {"C:\\Shots", system_error::NotEnoughMemory, false}},
        {"autosave, other", other, SaveKind::Autosave, {"C:\\Shots", 0, true}},
        {"not queued, memory", memory, SaveKind::Unqueued, {"C:\\Shots", system_error::NotEnoughMemory, false}},
        {"not queued, other", other, SaveKind::Unqueued, {"C:\\Shots", system_error::NotEnoughMemory, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.kind == SaveKind::Chosen ? "C:\\chosen.png" : "C:\\Shots";
        const FailedSave failure = FailedSaveFrom(c.error, path, c.kind);
        EXPECT_EQ(failure.path, c.expected.path);
        EXPECT_EQ(failure.systemError, c.expected.systemError);
        EXPECT_EQ(failure.unexpected, c.expected.unexpected);
    }
}

class SaveOutcome : public testing::StartedApp {
protected:
    void SetUp() override {
        fakes.files.root = root;
        fs::create_directories(root / "C:");
        fakes.system.dataFolder = "U:\\Pixmerle";
        StartedApp::SetUp();
        form().autosave.Edit1.setText("C:\\Shots");
        form().autosave.CheckBox1.setChecked(true);
        form().autosave.ComboBox1.setItemIndex(0);
        form().sound.CheckBox6.setChecked(true);
        fakes.sound.played.clear();
    }
    void TearDown() override { fs::remove_all(root); }

    // The autosave folder cannot be made: a file stands in its way.
    void savesFail() { std::ofstream(root / "C:" / "Shots") << "a file where the folder should be"; }
    // Nor can the recovery folder.
    void recoveryFails() { std::ofstream(root / "U:") << "a file where the drive should be"; }
    // Print Screen as the poll tick runs it: the writer's jobs wait until the test runs them.
    void press(int width) {
        fakes.grabber.screen = fake::MakeTestPicture(width, 5, width);
        fakes.keyboard.down = {vk::PrintScreen};
        form().Timer1.tick();
        fakes.keyboard.down.clear();
        form().Timer1.tick();
    }
    std::vector<std::string> unsaved() {
        std::vector<std::string> names;
        if (fs::is_directory(root / "U:" / "Pixmerle" / "Unsaved"))
            for (const auto& e : fs::directory_iterator(root / "U:" / "Pixmerle" / "Unsaved"))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::size_t logged(std::string_view start) {
        const auto lines = fakes.log.lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [start](const std::string& l) { return l.starts_with(start); }));
    }

    fs::path root = fs::temp_directory_path() / ("pixmerle-outcome-" + std::to_string(::getpid()));
};

// The sound tells of a saved capture: it follows the save, and never a failed one.
TEST_F(SaveOutcome, TheSuccessSoundFollowsOnlyASave) {
    press(7);
    EXPECT_TRUE(fakes.sound.played.empty()) << "not before the file is written";
    settle();
    EXPECT_EQ(fakes.sound.played.size(), 1U);
    EXPECT_TRUE(fs::is_regular_file(root / "C:" / "Shots" / "Screenshot-0.bmp"));

    fs::remove_all(root / "C:" / "Shots");
    savesFail();
    fakes.sound.played.clear();
    press(9);
    settle();
    ASSERT_EQ(fakes.dialogs.shown.size(), 1U);
    EXPECT_TRUE(fakes.sound.played.empty()) << "no success sound for a failed autosave";
}

// Two failed saves keep both captures: in the recovery folder under their intended names, and,
// when that cannot be written either, in memory, shown in turn as each is closed.
TEST_F(SaveOutcome, TwoFailuresKeepBothCaptures) {
    savesFail();
    press(7);
    press(9);
    settle();  // both outcomes in one tick
    EXPECT_EQ(unsaved(), (std::vector<std::string>{"Screenshot-0.bmp", "Screenshot-1.bmp"}));
    EXPECT_EQ(form().pipeline().capture().view().width, 9);
    EXPECT_EQ(logged("Autosave failed: C:\\Shots: System error 3."), 2U);
    EXPECT_EQ(logged("Unsaved capture kept as U:\\Pixmerle\\Unsaved\\Screenshot-"), 2U);
    EXPECT_TRUE(
        fakes.dialogs.shown[0].text.ends_with("\rThe capture was kept as: U:\\Pixmerle\\Unsaved\\Screenshot-0.bmp"));

    // Nothing is kept there while saves succeed.
    fs::remove(root / "C:" / "Shots");
    press(5);
    settle();
    EXPECT_EQ(unsaved().size(), 2U);

    // The recovery folder cannot be written either: the captures wait on the preview page.
    fs::remove_all(root / "U:");
    recoveryFails();
    fs::remove_all(root / "C:" / "Shots");
    savesFail();
    fakes.dialogs.shown.clear();
    press(11);
    press(13);
    settle();
    ASSERT_FALSE(fakes.dialogs.shown.empty());
    EXPECT_TRUE(fakes.dialogs.shown.back().text.find("captures waiting on the preview page: 2") != std::string::npos)
        << fakes.dialogs.shown.back().text;
    EXPECT_EQ(form().pipeline().unsavedInMemory(), 2U);
    EXPECT_EQ(form().pipeline().capture().view().width, 13);
    form().close();  // the user is done with this one: the other comes on show
    EXPECT_EQ(form().pipeline().capture().view().width, 11);
    EXPECT_TRUE(form().visible());
    form().close();
    EXPECT_TRUE(form().pipeline().capture().empty());
    EXPECT_FALSE(form().visible());
}

// The report's box runs the poll tick: a failure that comes meanwhile opens no box inside it, and
// once it is closed one more report tells of those that came.
TEST_F(SaveOutcome, NoReportOpensInsideAnother) {
    savesFail();
    std::size_t shownInside = 0;
    fakes.dialogs.whileShown = [&] {
        press(9);
        press(11);
        settle();
        shownInside = fakes.dialogs.shown.size();
    };
    press(7);
    settle();
    EXPECT_EQ(shownInside, 1U) << "no report opens inside another";
    ASSERT_EQ(fakes.dialogs.shown.size(), 2U) << "the later failures are told after, together";
    const std::string& joined = fakes.dialogs.shown[1].text;
    EXPECT_NE(joined.find("\rThe capture was kept as: U:\\Pixmerle\\Unsaved\\Screenshot-"), std::string::npos);
    EXPECT_TRUE(joined.ends_with("\rMore saves failed meanwhile: 1; their captures were kept in U:\\Pixmerle\\Unsaved"))
        << joined;
    EXPECT_EQ(unsaved().size(), 3U) << "no press lost";
    EXPECT_EQ(form().pipeline().capture().view().width, 11);
}

// Closing the window while a save is under way waits for nothing: a failure then shows its
// capture, not an empty preview.
TEST_F(SaveOutcome, ClosingDuringASaveWaitsForNothingAndLosesNothing) {
    savesFail();
    form().ShowSettingsPage();
    press(7);
    form().close();
    EXPECT_FALSE(form().visible());
    EXPECT_EQ(jobs.waiting(), 1U) << "the close did not wait for the save";
    settle();
    ASSERT_EQ(fakes.dialogs.shown.size(), 1U);
    EXPECT_TRUE(form().visible());
    EXPECT_EQ(form().pipeline().capture().view().width, 7);
}

// Save (Ctrl + S) is written by the writer too: the window waits for no file.
TEST_F(SaveOutcome, TheManualSaveWaitsForNoFile) {
    form().autosave.CheckBox1.setChecked(false);
    press(7);
    fs::create_directories(root / "C:" / "Other");
    fakes.dialogs.fileChoice = "C:\\Other\\kept";
    fakes.dialogs.filterChoice = 1;
    form().pipeline().SaveToFile();
    EXPECT_EQ(jobs.waiting(), 1U);
    EXPECT_TRUE(form().visible()) << "shown until the file is written";
    settle();
    EXPECT_TRUE(fs::is_regular_file(root / "C:" / "Other" / "kept.bmp"));
    EXPECT_FALSE(form().visible());
}

// At log-off the settings are stored before the queue is written: the number the queued capture
// took is kept even if the system ends the program during a slow save. A failure then is logged
// and its capture kept in the recovery folder, without a box.
TEST_F(SaveOutcome, LogOffStoresTheNumberFirstAndKeepsFailedCaptures) {
    press(7);
    settle();
    fs::remove_all(root / "C:" / "Shots");
    savesFail();
    press(9);
    ASSERT_EQ(jobs.waiting(), 1U);
    form().EndSession();
    EXPECT_EQ(jobs.waiting(), 0U);
    // Stored as the queue left it: both numbers taken (a failure's number is a gap, never reused).
    const RegistryValue* number = stored("ScreenshotNumber");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->data, testing::Dword(2).data);
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    EXPECT_EQ(unsaved(), std::vector<std::string>{"Screenshot-1.bmp"});
    EXPECT_EQ(logged("Unsaved capture kept as U:\\Pixmerle\\Unsaved\\Screenshot-1.bmp"), 1U);
    EXPECT_EQ(logged("Autosave failed: C:\\Shots"), 1U);
}

// A writer thread that cannot be started leaves nothing waiting for it: the capture is reported
// as a failed save and stays on show, the number is given back, and every later wait ends.
TEST_F(SaveOutcome, AWriterThatCannotStartHangsNothing) {
    jobs.refuseThreads = true;
    press(7);
    ASSERT_EQ(fakes.dialogs.shown.size(), 1U);
    EXPECT_EQ(fakes.dialogs.shown[0].caption, SaveErrorCaption(Language::English));
    EXPECT_EQ(form().pipeline().capture().view().width, 7);
    EXPECT_EQ(form().autosave.Edit5.text(), "0");
    EXPECT_TRUE(fakes.sound.played.empty());
    EXPECT_EQ(logged("Autosave could not start"), 1U);
    form().close();
    form().pipeline().FinishWriters();
}

// The last copy is made while the windows still exist: the clipboard ends with the newest capture.
TEST_F(SaveOutcome, TheLastCopyIsMadeBeforeTheEnd) {
    form().pipeline().ToggleCopyToClipboard();
    press(7);
    press(9);
    form().pipeline().FinishWriters();
    ASSERT_EQ(fakes.clipboard.pictures.size(), 1U);
    EXPECT_EQ(fakes.clipboard.pictures[0].view().width, 9);
}

}  // namespace
}  // namespace pixmerle
