// "Copy to clipboard": every capture kind after its stamp, Ctrl+C on the preview page, the tray
// item and the stored value.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "capture/picture_crop.h"
#include "tests/support/apply_selection.h"
#include "tests/support/gate.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

namespace fs = std::filesystem;
using testing::Dword;
using testing::Program;
using Values = std::map<std::string, RegistryValue>;

bool IsDword(const RegistryValue& value, std::uint32_t number) {
    return value.type == regtype::Dword && value.data == Dword(number).data;
}

// The program over fakes, recording how many stamps were drawn at each picture copy.
struct Session {
    void start(Values values) {
        values.emplace("AutosaveBeep", Dword(0));
        program.start(&values);
        // The stamp has happened by the time the picture is copied.
        fakes().clipboard.whileCopying = [this] { stampsAtCopy.push_back(fakes().text.drawn.size()); };
    }
    // A press and its release; then the copy it queued is made.
    void press(std::initializer_list<int> keys) {
        fakes().keyboard.down = keys;
        form().Timer1.tick();
        fakes().keyboard.down.clear();
        form().Timer1.tick();
        program.settle();
    }
    // Full screen, window and area, each with its own picture; returns what each captured.
    std::vector<PictureBuffer> captureEveryKind() {
        fakes().grabber.screen = fake::MakeTestPicture(64, 48, 1);
        fakes().grabber.foreground = fake::MakeTestPicture(30, 20, 2);
        std::vector<PictureBuffer> captured;
        press({vk::PrintScreen});
        captured.push_back(PictureBuffer::copyOf(fakes().grabber.screen.view()));
        press({vk::PrintScreen, vk::Alt});
        captured.push_back(PictureBuffer::copyOf(fakes().grabber.foreground->view()));
        fakes().keyboard.down = {vk::PrintScreen, vk::Control};
        form().Timer1.tick();
        fakes().keyboard.down.clear();
        testing::ApplySelection(fakes(), *program.app.selection(), 3, 4, 15, 13);
        captured.push_back(CropPicture(fakes().grabber.screen.view(), 3, 4, 12, 9));
        form().Timer1.tick();
        program.settle();
        return captured;
    }
    fake::FakePlatform& fakes() { return program.fakes; }
    TForm2& form() { return program.form(); }

    Program program;
    std::vector<std::size_t> stampsAtCopy;
};

class ClipboardCopy : public ::testing::Test, protected Session {};

TEST_F(ClipboardCopy, EveryCaptureKindIsCopiedAfterItsStampWhileTheItemIsChecked) {
    for (const bool autosave : {false, true}) {
        SCOPED_TRACE(autosave ? "autosave" : "preview");
        Session session;  // autosave has no drive here: it writes nothing, the copy is made all the same
        session.start({{"CopyToClipboard", Dword(1)},
                       {"InscriptionEnabled", Dword(1)},
                       {"AutosaveEnabled", Dword(autosave ? 1 : 0)}});
        const auto captured = session.captureEveryKind();
        const auto& copied = session.fakes().clipboard.pictures;
        ASSERT_EQ(copied.size(), 3U);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(fake::SamePicture(copied[i].view(), captured[i].view())) << i;
        EXPECT_EQ(session.stampsAtCopy, (std::vector<std::size_t>{1, 2, 3}));
    }
}

TEST_F(ClipboardCopy, NothingIsCopiedWithTheItemUnchecked) {
    start({});
    EXPECT_FALSE(form().pipeline().copiesToClipboard());
    captureEveryKind();
    EXPECT_TRUE(fakes().clipboard.pictures.empty());
}

// A clipboard that stays refused costs nothing: the file is written, the number advances, the
// sound and the preview run as without the item.
TEST_F(ClipboardCopy, ARefusedClipboardNeverLosesTheFile) {
    const fs::path root = fs::temp_directory_path() / ("pixmerle-clip-" + std::to_string(::getpid()));
    fs::create_directories(root / "C:");
    fakes().files.root = root;
    fakes().clipboard.refuse = true;
    start({{"CopyToClipboard", Dword(1)},
           {"AutosaveEnabled", Dword(1)},
           {"AutosaveDir", testing::Sz("C:\\Shots")},
           {"AutosaveBeep", Dword(1)}});
    press({vk::PrintScreen});
    EXPECT_EQ(stampsAtCopy.size(), 1U);  // it was tried
    EXPECT_TRUE(fs::exists(root / "C:" / "Shots" / "Screenshot-0.bmp"));
    EXPECT_EQ(form().autosave.Edit5.text(), "1");
    EXPECT_TRUE(fakes().dialogs.shown.empty());
    fs::remove_all(root);
}

// The window's thread runs out of memory for the copy: the copy is skipped with a line in the
// log, and the capture is saved as without the item; the next capture is copied again.
TEST_F(ClipboardCopy, NoMemoryForTheCopyNeverLosesTheFile) {
    const fs::path root = fs::temp_directory_path() / ("pixmerle-clip-oom-" + std::to_string(::getpid()));
    fs::create_directories(root / "C:");
    fakes().files.root = root;
    fakes().system.dataFolder = "U:\\Pixmerle";
    start({{"CopyToClipboard", Dword(1)},
           {"AutosaveEnabled", Dword(1)},
           {"AutosaveDir", testing::Sz("C:\\Shots")},
           {"AutosaveBeep", Dword(1)}});
    program.jobs.postsOutOfMemory = 1;  // the clipboard's job, which comes before the save's
    press({vk::PrintScreen});
    EXPECT_EQ(program.jobs.postsOutOfMemory, 0) << "the copy was tried";
    EXPECT_TRUE(fakes().clipboard.pictures.empty());
    EXPECT_TRUE(fs::is_regular_file(root / "C:" / "Shots" / "Screenshot-0.bmp"));
    EXPECT_EQ(form().autosave.Edit5.text(), "1");
    EXPECT_TRUE(fakes().dialogs.shown.empty()) << "no failed save reported";
    EXPECT_EQ(form().pipeline().unsavedInMemory(), 0U);
    EXPECT_FALSE(fs::exists(root / "U:")) << "nothing kept for recovery";
    EXPECT_EQ(fakes().sound.played.size(), 1U);
    const auto lines = fakes().log.lines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_NE(lines[0].find("Clipboard copy skipped: not enough memory for the copy"), std::string::npos);

    press({vk::PrintScreen});
    EXPECT_EQ(fakes().clipboard.pictures.size(), 1U);
    EXPECT_TRUE(fs::is_regular_file(root / "C:" / "Shots" / "Screenshot-1.bmp"));
    fs::remove_all(root);
}

// The copy runs beside the key poll: while it waits, the next press is captured at once, and
// only the newest capture waits for the clipboard.
TEST_F(ClipboardCopy, AWaitingCopyHoldsUpNoCaptureAndOnlyTheNewestIsCopied) {
    start({{"CopyToClipboard", Dword(1)}});
    fakes().grabber.screen = fake::MakeTestPicture(64, 48, 1);
    fakes().keyboard.down = {vk::PrintScreen};
    form().Timer1.tick();
    fakes().keyboard.down.clear();
    form().Timer1.tick();
    fakes().grabber.screen = fake::MakeTestPicture(40, 30, 2);
    fakes().keyboard.down = {vk::PrintScreen};
    form().Timer1.tick();
    EXPECT_TRUE(fake::SamePicture(form().pipeline().capture().view(), fakes().grabber.screen.view()))
        << "the second press is captured";
    EXPECT_TRUE(fakes().clipboard.pictures.empty());
    program.settle();
    ASSERT_EQ(fakes().clipboard.pictures.size(), 1U);
    EXPECT_TRUE(fake::SamePicture(fakes().clipboard.pictures[0].view(), fakes().grabber.screen.view()));
}

// A clipboard that another program holds open is tried again after a pause for as long as it is
// held, and the newest capture lands once it is free; nothing is lost to a slow owner.
TEST_F(ClipboardCopy, ABusyClipboardGetsTheNewestCaptureOnceItIsFree) {
    start({{"CopyToClipboard", Dword(1)}});
    fakes().clipboard.busyTries = 25;  // held for many pauses
    for (int seed = 1; seed <= 10; ++seed) {
        fakes().grabber.screen = fake::MakeTestPicture(20 + seed, 10, seed);
        fakes().keyboard.down = {vk::PrintScreen};
        form().Timer1.tick();
        fakes().keyboard.down.clear();
        form().Timer1.tick();
        program.jobs.runOne();  // one try while it is held
    }
    EXPECT_TRUE(fakes().clipboard.pictures.empty());
    program.settle();
    ASSERT_EQ(fakes().clipboard.pictures.size(), 1U);
    EXPECT_TRUE(fake::SamePicture(fakes().clipboard.pictures[0].view(), fakes().grabber.screen.view()));
    EXPECT_GE(program.jobs.pauses, 25) << "each busy try waited a pause";
    EXPECT_TRUE(fakes().dialogs.shown.empty());
}

// Ctrl+C copies the capture on show whatever the item, once per press, and only on the
// preview page of an active window.
TEST_F(ClipboardCopy, CtrlCOnThePreviewPageCopiesTheShownCapture) {
    start({});
    press({vk::PrintScreen});
    ASSERT_TRUE(form().visible());
    form().setActive(true);
    EXPECT_TRUE(fakes().clipboard.pictures.empty());

    fakes().keyboard.down = {vk::Control, vk::C};
    for (int i = 0; i < 3; ++i) form().Timer1.tick();  // held over several ticks
    program.jobs.runAll();
    ASSERT_EQ(fakes().clipboard.pictures.size(), 1U);
    EXPECT_TRUE(fake::SamePicture(fakes().clipboard.pictures[0].view(), form().pipeline().capture().view()));
    fakes().keyboard.down.clear();
    form().Timer1.tick();

    struct Case {
        const char* name;
        int page;
        bool active;
    };
    for (const Case& c : {Case{"settings page", 1, true}, Case{"inactive window", 0, false}}) {
        SCOPED_TRACE(c.name);
        form().PageControl1.setActivePageIndex(c.page);
        form().setActive(c.active);
        press({vk::Control, vk::C});
    }
    EXPECT_EQ(fakes().clipboard.pictures.size(), 1U);

    // A refused clipboard answers the key with the refusal signal.
    form().PageControl1.setActivePageIndex(0);
    form().setActive(true);
    fakes().clipboard.refuse = true;
    press({vk::Control, vk::C});
    EXPECT_EQ(fakes().dialogs.beeps, 1);
}

TEST_F(ClipboardCopy, TrayItemTogglesAndTheValueIsKept) {
    start({});
    fakes().menus.choice = 13;  // "Copy to clipboard", counted depth first
    form().IconMessage(516);
    EXPECT_TRUE(form().pipeline().copiesToClipboard());
    const auto& offered = fakes().menus.offered.back();
    ASSERT_EQ(offered.size(), 10U);
    EXPECT_EQ(offered[6].caption, "Copy to clipboard");
    EXPECT_FALSE(offered[6].checked);  // as it was when the menu opened
    EXPECT_TRUE(offered[8].separator);
    EXPECT_EQ(offered[9].caption, "Quit");

    form().mainSettings.ComboBox8.select(1);  // Russian
    form().IconMessage(516);
    EXPECT_EQ(fakes().menus.offered.back()[6].caption, "Копировать в буфер обмена");
    EXPECT_TRUE(fakes().menus.offered.back()[6].checked);
    EXPECT_FALSE(form().pipeline().copiesToClipboard());

    form().pipeline().ToggleCopyToClipboard();
    ASSERT_TRUE(form().pipeline().copiesToClipboard());
    ASSERT_TRUE(form().settings().SaveSettings());
    ASSERT_NE(program.stored("CopyToClipboard"), nullptr);
    EXPECT_TRUE(IsDword(*program.stored("CopyToClipboard"), 1));
    for (const auto& [stored, loaded] : {std::pair{Dword(0), false}, std::pair{Dword(7), true}}) {
        Program again;
        const Values values{{"CopyToClipboard", stored}};
        again.start(&values);
        EXPECT_EQ(again.form().pipeline().copiesToClipboard(), loaded);
    }
}

}  // namespace
}  // namespace pixmerle
