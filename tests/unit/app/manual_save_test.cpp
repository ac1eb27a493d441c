// SaveToFile through the headless main window, the fake dialogs and a scratch folder for C:.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "output/manual_save.h"
#include "output/save_error_report.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a missing file shows up as a failed comparison.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ManualSave : public testing::StartedApp {
protected:
    // The scratch root and its folder are put in place before the base SetUp, so the program does
    // not start against another root. The controls are set after it, because they belong to the
    // started form.
    void SetUp() override {
        fakes.files.root = root;
        fs::create_directories(root / "C:" / "Shots");
        StartedApp::SetUp();
        form().mainSettings.CheckBox11.setChecked(true);
        form().mainSettings.ComboBox10.setItemIndex(1);  // open the saved file
    }
    void TearDown() override { fs::remove_all(root); }

    // Print Screen without autosave: the capture waits on the preview page.
    void showCapture() {
        // The capture is moved into the pipeline, which holds it from here on; SaveToFile later
        // takes it from there and not from an argument.
        Capture capture = form().pipeline().ScreenShot();
        ASSERT_FALSE(capture.empty());
        form().pipeline().CreateScreenShot({}, std::move(capture));
        ASSERT_TRUE(form().TabSheet1.tabVisible());
    }
    // The host path behind C:\Shots\name: the drive is an ordinary folder called "C:" under root.
    fs::path file(const std::string& name) { return root / "C:" / "Shots" / name; }
    void put(const std::string& name) { std::ofstream(file(name), std::ios::binary) << "old"; }
    // True while the user can still retry: the window is shown, the preview tab exists and it is
    // the page in front.
    bool previewKept() {
        return form().visible() && form().TabSheet1.tabVisible() && form().PageControl1.activePageIndex() == 0;
    }

    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("pixmerle-save-" + std::to_string(::getpid()));
};

TEST(SaveTarget, ChosenNameAndFilterExtension) {
    struct Case {
        const char* chosen;
        const char* extension;
        std::vector<std::string> existing;
        SaveTarget expected;
    };
    // The name with the extension added is tried before the typed one, so "shot" becomes
    // "shot.jpg" even where both exist. The typed name is taken unchanged if only it exists, as
    // with "notes.txt", or if it already ends in the chosen extension. The flag tells whether the
    // target exists and must be confirmed.
    const Case cases[] = {
        {"shot", ".png", {}, {"shot.png", false}},
        {"shot", ".jpg", {"shot.jpg"}, {"shot.jpg", true}},
        {"shot", ".jpg", {"shot", "shot.jpg"}, {"shot.jpg", true}},
        {"notes.txt", ".png", {"notes.txt"}, {"notes.txt", true}},
        {"shot.bmp", ".bmp", {"shot.bmp"}, {"shot.bmp", true}},
        // A typed extension of the chosen format is not doubled, whatever its case.
        {"shot.png", ".png", {}, {"shot.png", false}},
        {"SHOT.PNG", ".png", {"shot.png.png"}, {"SHOT.PNG", false}},
        {"shot.jpg", ".png", {}, {"shot.jpg.png", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Matches exact spelling, so "SHOT.PNG" counts as a new file here.
        const auto exists = [&c](const std::string& p) { return std::ranges::count(c.existing, p) > 0; };
        EXPECT_EQ(ChooseSaveTarget(c.chosen, c.extension, exists), c.expected);
    }
    // Filters count from 1, and a number outside the list gives no extension.
    EXPECT_EQ(FilterExtension(4), ".tif");
    EXPECT_EQ(FilterExtension(0), "");
    EXPECT_EQ(FilterExtension(5), "");
}

TEST_F(ManualSave, DialogAnswersTable) {
    struct Case {
        const char* what;
        std::vector<std::string> existing;  // in C:\Shots, holding "old"
        int filter;
        const char* typed;
        int language;
        int answer;
        const char* written;  // empty: nothing may change
        std::string magic;
    };
    const std::string png = "\x89PNG";
    // The filter decides the format, whatever the name says: "notes.txt" receives PNG bytes. The
    // TIFF mark is built with an explicit length because it ends in a zero byte, which would
    // otherwise be cut off.
    const Case cases[] = {
        {"new name", {}, 3, "NoName", 0, answer::Yes, "NoName.png", png},
        {"replace with extension", {"shot.jpg"}, 2, "shot", 0, answer::Yes, "shot.jpg", "\xFF\xD8\xFF"},
        {"replace typed name", {"shot.bmp"}, 1, "shot.bmp", 1, answer::Yes, "shot.bmp", "BM"},
        {"other extension kept", {"notes.txt"}, 3, "notes.txt", 0, answer::Yes, "notes.txt", png},
        {"typed extension", {}, 3, "typed.png", 0, answer::Yes, "typed.png", png},
        {"tiff", {}, 4, "t", 0, answer::Yes, "t.tif", std::string("II*\0", 4)},
        {"No", {"shot.jpg"}, 2, "shot", 1, answer::No, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A file left by the row before would bring up the overwrite question or spoil the count
        // of names.
        fs::remove_all(root / "C:" / "Shots");
        fs::create_directories(root / "C:" / "Shots");
        for (const std::string& name : c.existing) put(name);
        form().mainSettings.ComboBox8.setItemIndex(c.language);
        showCapture();
        fakes.dialogs.shown.clear();
        fakes.shell.requests.clear();
        fakes.dialogs.fileChoice = "C:\\Shots\\" + std::string(c.typed);
        fakes.dialogs.filterChoice = c.filter;
        fakes.dialogs.nextAnswer = c.answer;

        form().pipeline().SaveToFile();
        settle();

        // In this table an existing file is always the one about to be replaced, so its presence
        // alone decides whether the question appears.
        const bool asked = !c.existing.empty();
        ASSERT_EQ(fakes.dialogs.shown.size(), asked ? 1U : 0U);
        if (asked) {
            const auto& box = fakes.dialogs.shown[0];
            // The cast relies on the items of ComboBox8 being in the same order as the Language
            // values.
            EXPECT_EQ(box.caption, OverwriteCaption(static_cast<Language>(c.language)));
            EXPECT_EQ(box.text, OverwriteText(static_cast<Language>(c.language)));
            EXPECT_EQ(box.icon, MessageIcon::Warning);
            EXPECT_EQ(box.buttons, MessageButtons::YesNo);
        }
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root / "C:" / "Shots"))
            names.push_back(entry.path().filename().string());
        if (std::string(c.written).empty()) {
            EXPECT_EQ(names, c.existing);
            for (const std::string& name : c.existing) EXPECT_EQ(Contents(file(name)), "old");
            EXPECT_TRUE(previewKept());
            EXPECT_TRUE(fakes.shell.requests.empty());
            continue;
        }
        // One file in either case, new or replaced; a leftover beside the target would raise the
        // count.
        EXPECT_EQ(names.size(), std::max<std::size_t>(c.existing.size(), 1));
        EXPECT_EQ(Contents(file(c.written)).substr(0, c.magic.size()), c.magic);
        const std::string target = "C:\\Shots\\" + std::string(c.written);
        ASSERT_EQ(fakes.shell.requests.size(), 1U);
        // The shell is given the Windows path, not the host path under root.
        EXPECT_EQ(fakes.shell.requests[0].request.file, target);
        EXPECT_FALSE(form().visible());
        EXPECT_FALSE(form().TabSheet1.tabVisible());
        // The dialog's choice is what the settings keep.
        EXPECT_EQ(form().SavePictureDialog1.fileName, "C:\\Shots\\" + std::string(c.typed));
        EXPECT_EQ(form().SavePictureDialog1.filterIndex, c.filter);
    }
}

TEST_F(ManualSave, DialogProposesNoNameInTheLastFolder) {
    // With no stored name the first dialog proposes nothing; "NoName" appears once there is a last
    // save to take the folder from.
    form().SavePictureDialog1 = {3, "", ""};  // a first start: no stored name
    fakes.dialogs.fileChoice = "C:\\Shots\\a.png";
    showCapture();
    form().pipeline().SaveToFile();
    settle();
    // The successful save closed the preview, so another capture is needed. The cancelled save
    // below leaves it open, and the third dialog can use the same one.
    showCapture();
    fakes.dialogs.fileChoice.reset();  // cancelled: nothing else changes
    form().pipeline().SaveToFile();
    settle();

    ASSERT_EQ(fakes.dialogs.fileDialogs.size(), 2U);
    const auto& first = fakes.dialogs.fileDialogs[0];
    EXPECT_TRUE(first.save);
    EXPECT_EQ(first.dialog.title, "Save");  // the interface language's
    EXPECT_EQ(first.dialog.filter, SaveDialogFilter);
    EXPECT_EQ(first.dialog.owner, form().handle());
    EXPECT_EQ(first.dialog.filterIndex, 3);
    EXPECT_EQ(first.dialog.fileName, "");
    const FileDialog& second = fakes.dialogs.fileDialogs[1].dialog;
    EXPECT_EQ(second.initialDir, "C:\\Shots\\");
    EXPECT_EQ(second.fileName, "C:\\Shots\\NoName");
    EXPECT_TRUE(previewKept());

    form().mainSettings.ComboBox8.select(1);
    form().pipeline().SaveToFile();
    settle();
    ASSERT_EQ(fakes.dialogs.fileDialogs.size(), 3U);
    EXPECT_EQ(fakes.dialogs.fileDialogs[2].dialog.title, "Сохранить");
}

// The dialog takes its folder and proposed name in MAX_PATH buffers: a stored folder that does not
// fit (1,000 characters crashed it) is dropped, never passed on; one that fits is kept.
TEST_F(ManualSave, AFolderTheDialogCannotTakeIsDropped) {
    struct Case {
        std::string lastSave;
        std::string initialDir;
        std::string proposed;
    };
    const std::string fits = "C:\\" + std::string(249, 'f') + "\\";     // + "NoName" = 259
    const std::string tooLong = "C:\\" + std::string(250, 'f') + "\\";  // 260
    // The limit counts the closing null: 253 characters of folder plus the six of "NoName" make
    // 259, which just fits in 260. One more character in the folder and it is dropped, while the
    // bare name is still proposed.
    const Case cases[] = {
        {fits + "a.png", fits, fits + "NoName"},
        {tooLong + "a.png", "", "NoName"},
        {"C:\\" + std::string(1000, 'x') + "\\a.bmp", "", "NoName"},
        {"C:\\" + std::string(10000, 'x') + "\\a.bmp", "", "NoName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastSave.size());
        fakes.dialogs.fileDialogs.clear();
        form().SavePictureDialog1 = {1, "", c.lastSave};
        // Cancelling writes nothing, so only what the dialog was offered matters here.
        fakes.dialogs.fileChoice.reset();
        showCapture();
        form().pipeline().SaveToFile();
        settle();
        ASSERT_EQ(fakes.dialogs.fileDialogs.size(), 1U);
        EXPECT_EQ(fakes.dialogs.fileDialogs[0].dialog.initialDir, c.initialDir);
        EXPECT_EQ(fakes.dialogs.fileDialogs[0].dialog.fileName, c.proposed);
    }
    EXPECT_TRUE(FitsSaveDialog(""));
    // This folder alone has 254 characters and would fit; it is refused because room for the
    // proposed name is counted too.
    EXPECT_FALSE(FitsSaveDialog(tooLong));
}

TEST_F(ManualSave, NothingWithoutACaptureOnShow) {
    // An answer is ready, so a dialog opened by mistake would go through and leave a trace.
    fakes.dialogs.fileChoice = "C:\\Shots\\a";
    form().ShowSettingsPage();
    // Window letters count only while the window is active; without this Ctrl+S would be ignored
    // for the wrong reason.
    form().setActive(true);
    fakes.keyboard.down = {vk::Control, vk::S};
    form().Timer1.tick();
    form().Button1.click();
    EXPECT_TRUE(fakes.dialogs.fileDialogs.empty());
    EXPECT_FALSE(fs::exists(file("a.bmp")));
}

TEST_F(ManualSave, FailedWriteReportsAndKeepsThePreview) {
    // In autosave mode too: the capture a failed autosave kept is not lost by a failed retry.
    for (const bool autosave : {false, true}) {
        SCOPED_TRACE(autosave);
        showCapture();
        // Switched on after the capture is on show, so the capture waits on the preview page
        // instead of being autosaved.
        form().autosave.CheckBox1.setChecked(autosave);
        fakes.dialogs.shown.clear();
        // SetUp creates only Shots, so this folder does not exist and the write has to fail.
        fakes.dialogs.fileChoice = "C:\\Missing\\a";
        fakes.dialogs.filterChoice = 3;
        form().pipeline().SaveToFile();
        settle();
        ASSERT_EQ(fakes.dialogs.shown.size(), 1U);
        EXPECT_EQ(fakes.dialogs.shown[0].caption, SaveErrorCaption(Language::English));
        // The fixed text, then the path and the system's reason (the folder is missing: ENOENT).
        EXPECT_EQ(fakes.dialogs.shown[0].text,
                  SaveErrorText(Language::English) + "\rC:\\Missing\\a.png: System error 2.");
        EXPECT_TRUE(previewKept());
        EXPECT_TRUE(fakes.shell.requests.empty());
        // The pixels must outlive the failure, or a second try would have nothing to save.
        EXPECT_FALSE(form().pipeline().capture().view().empty());
    }
}

}  // namespace
}  // namespace pixmerle
