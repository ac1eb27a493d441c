// The grabs and the post-capture pipeline through the headless main window, the fake
// platform and a scratch folder that stands for drive C:.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "output/naming.h"
#include "output/save_error_report.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

namespace fs = std::filesystem;

// Records the window-system requests of a form.
class Requests : public ui::FormObserver {
public:
    void changed(ui::Control& /*control*/, ui::Property /*property*/) override {}
    void timerChanged(ui::Timer& /*timer*/) override {}
    void request(ui::Form& /*form*/, ui::Request r) override { seen.push_back(r); }
    std::vector<ui::Request> seen;
};

std::string FirstBytes(const fs::path& path, std::size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    return bytes.substr(0, static_cast<std::size_t>(in.gcount()));
}

class CreateScreenShot : public testing::StartedApp {
protected:
    void SetUp() override {
        fakes.files.root = root;
        fs::create_directories(root / "C:");
        // The program's data folder on a drive of its own: C: holds only what the saves write.
        fakes.system.dataFolder = "U:\\AppData\\Local\\Pixmerle";
        StartedApp::SetUp();
        form().attach(&requests);
        // Priority raised at capture (the design default), so the restore is visible.
        form().priority.CheckBox18.setChecked(true);
        form().priority.RadioButton4.setChecked(true);
        autosave().Edit1.setText("C:\\Shots");
        fakes.process.calls.clear();
    }
    void TearDown() override { fs::remove_all(root); }

    AutosaveGroup& autosave() { return form().autosave; }
    void autosaveOn(int format) {
        autosave().CheckBox1.setChecked(true);
        autosave().ComboBox1.setItemIndex(format);
    }
    // Grab the fake screen and run the pipeline, as Print Screen does: with the priority raised
    // until the capture's save ends; then the writer's jobs run and the next tick takes them.
    void capture() {
        submitCapture();
        settle();
    }
    void submitCapture() {
        CapturePriority raised = form().priority.RaiseForCapture();
        Capture capture = form().pipeline().ScreenShot();
        ASSERT_FALSE(capture.empty());
        form().pipeline().CreateScreenShot({}, std::move(capture), std::move(raised));
    }
    // Where a failed autosave keeps its capture.
    static std::string keptAs(const std::string& name) { return "U:\\AppData\\Local\\Pixmerle\\Unsaved\\" + name; }
    fs::path unsaved(const std::string& name) {
        return root / "U:" / "AppData" / "Local" / "Pixmerle" / "Unsaved" / name;
    }
    fs::path file(const std::string& name) { return root / "C:" / "Shots" / name; }
    // A failed autosave leaves its capture as the pipeline without autosave does.
    void expectCaptureOnPreview() {
        EXPECT_FALSE(form().pipeline().capture().empty()) << "the capture is kept";
        EXPECT_TRUE(form().visible());
        EXPECT_TRUE(form().TabSheet1.tabVisible());
        EXPECT_EQ(form().PageControl1.activePageIndex(), 0);
        EXPECT_TRUE(form().Button1.visible()) << "Save is offered";
    }
    bool priorityRestored() {
        return !fakes.process.calls.empty() && fakes.process.calls.back() == PriorityLevel::Normal;
    }

    fs::path root = fs::temp_directory_path() / ("pixmerle-capture-" + std::to_string(::getpid()));
    Requests requests;
};

TEST_F(CreateScreenShot, AutosaveWritesEachFormatAndAdvancesTheNumber) {
    struct Case {
        int format;
        const char* name;
        std::string magic;
    };
    const Case cases[] = {
        {0, "Screenshot-0.bmp", "BM"},
        {1, "Screenshot-1.jpg", "\xFF\xD8\xFF"},
        {2, "Screenshot-2.png", "\x89PNG"},
        {3, "Screenshot-3.tif", std::string("II*\0", 4)},
    };
    for (const Case& c : cases) {
        autosaveOn(c.format);
        capture();
        EXPECT_EQ(FirstBytes(file(c.name), c.magic.size()), c.magic) << c.name;
        EXPECT_TRUE(form().pipeline().capture().empty()) << "released after the save";
    }
    EXPECT_EQ(autosave().Edit5.text(), "4");
    EXPECT_EQ(fakes.files.created, std::vector<std::string>{"C:\\Shots"});  // once, while missing
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    EXPECT_FALSE(form().visible());
    EXPECT_TRUE(requests.seen.empty());
    EXPECT_TRUE(priorityRestored());
}

TEST_F(CreateScreenShot, NumberWrapsAfterTheLastOne) {
    autosaveOn(0);
    autosave().Edit5.setText("999999999");
    capture();
    EXPECT_TRUE(fs::is_regular_file(file("Screenshot-999999999.bmp")));
    EXPECT_EQ(autosave().Edit5.text(), "0");
}

TEST_F(CreateScreenShot, NotRewriteTakesTheFirstFreeSuffix) {
    autosaveOn(2);
    autosave().CheckBox10.setChecked(true);
    fs::create_directories(file(""));
    std::ofstream(file("Screenshot-0.jpg")) << "x";
    std::ofstream(file("Screenshot-0(1).tif")) << "x";
    capture();
    EXPECT_TRUE(fs::is_regular_file(file("Screenshot-0(2).png")));
}

TEST_F(CreateScreenShot, DateNamesUseTheClock) {
    autosaveOn(0);
    autosave().ComboBox2.setItemIndex(1);
    capture();
    EXPECT_TRUE(fs::is_regular_file(file("14-05-09(30,10,04).bmp")));
    EXPECT_EQ(autosave().Edit5.text(), "0");  // no number in date names
}

TEST_F(CreateScreenShot, FailedSavesReportOnceAndKeepTheNumber) {
    struct Case {
        const char* what;
        std::string directory;
        int format;
        bool noOverwrite;
        std::string detail;  // the report's line starts so: the path and the system's message
        std::string kept;    // the capture under its intended name in the recovery folder
    };
    const std::string longDir = "C:\\" + std::string(MaxBasePathLength, 'd');
    // In the recovery folder a name already taken there gets the suffix rule.
    const Case cases[] = {
        {"missing directory, bmp", "C:\\a\\b", 0, false, "C:\\a\\b: System error 3.", "Screenshot-0.bmp"},
        {"missing directory, jpg", "C:\\a\\b", 1, false, "C:\\a\\b: System error 3.", "Screenshot-0(1).jpg"},
        {"missing directory, png", "C:\\a\\b", 2, false, "C:\\a\\b: System error 3.", "Screenshot-0(2).png"},
        {"missing directory, tif", "C:\\a\\b", 3, false, "C:\\a\\b: System error 3.", "Screenshot-0(3).tif"},
        {"empty directory", "", 0, false, "System error 3.", "Screenshot-0(4).bmp"},
        {"folder in the way", "C:\\Shots", 2, false, "C:\\Shots\\Screenshot-0.png: System error ",
         "Screenshot-0(5).png"},
        {"path too long", longDir, 0, false, longDir + "\\Screenshot-0: System error 206.", "Screenshot-0(6).bmp"},
    };
    fs::create_directories(file("Screenshot-0.png"));  // a folder named like the file
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form().hide();
        form().PageControl1.setActivePageIndex(1);
        fakes.dialogs.shown.clear();
        fakes.process.calls.clear();
        autosaveOn(c.format);
        autosave().CheckBox10.setChecked(c.noOverwrite);
        autosave().Edit1.setText(c.directory);
        capture();
        ASSERT_EQ(fakes.dialogs.shown.size(), 1U);
        EXPECT_EQ(fakes.dialogs.shown[0].caption, SaveErrorCaption(Language::English));
        const std::string& text = fakes.dialogs.shown[0].text;
        EXPECT_EQ(text.substr(0, SaveErrorText(Language::English).size() + 1 + c.detail.size()),
                  SaveErrorText(Language::English) + "\r" + c.detail);
        // Then where the capture was kept, under the name and in the format it was meant to have.
        const std::size_t keptLine = text.find('\r', SaveErrorText(Language::English).size() + 1);
        ASSERT_NE(keptLine, std::string::npos);
        EXPECT_EQ(text.substr(keptLine), "\rThe capture was kept as: " + keptAs(c.kept));
        EXPECT_TRUE(fs::is_regular_file(unsaved(c.kept)));
        EXPECT_EQ(fakes.dialogs.shown[0].icon, MessageIcon::Error);
        EXPECT_EQ(autosave().Edit5.text(), "0");
        EXPECT_TRUE(priorityRestored());
        expectCaptureOnPreview();
    }
    EXPECT_FALSE(fs::exists(root / "C:" / "a"));  // only the last level is ever created
}

// Whatever a stored "Text:" holds, the file lands directly in the directory and is no device;
// nothing is created for a refused name, not even the missing directory.
TEST_F(CreateScreenShot, RefusedNamesWriteNothingAndKeepTheCapture) {
    struct Case {
        const char* text;
        const char* number;
    };
    const Case cases[] = {
        {"..\\x-", "0"},
        {"..\\..\\x-", "0"},
        {"a/b", "0"},
        {"a:b", "0"},
        {"a*", "0"},
        {"a?", "0"},
        {"a\"b", "0"},
        {"a<", "0"},
        {"a>", "0"},
        {"a|", "0"},
        {"a\tb", "0"},
        // The text alone is checked too, so a device name is refused whatever number follows.
        {"NUL", "0"},
        {"NUL.", "0"},
        {"COM1", "0"},
        {"com9", "7"},
        {"LPT1.x", "0"},
        {"CONIN$", "0"},
        {"conout$", "0"},
        {"AUX ", "0"},
        {"PRN .x", "0"},
        // And the whole name: text and number together make the device.
        {"COM", "1"},
        {"lpt", "9"},
    };
    autosave().Edit1.setText("C:\\New");
    form().mainSettings.CheckBox11.setChecked(true);  // a post-save action that must not run
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        form().hide();
        fakes.dialogs.shown.clear();
        autosaveOn(0);
        autosave().Edit4.setText(c.text);
        autosave().Edit5.setText(c.number);
        EXPECT_EQ(autosave().Edit4.text(), c.text) << "a text set from code is not filtered";
        capture();
        EXPECT_EQ(fakes.dialogs.shown.size(), 1U);
        expectCaptureOnPreview();
        EXPECT_EQ(autosave().Edit5.text(), c.number);
        EXPECT_TRUE(fakes.shell.requests.empty());
        EXPECT_TRUE(fs::is_empty(root / "C:"));
    }
}

// The trailing-dot-or-blank rule is the final name's: a text ending so is followed by the number.
TEST_F(CreateScreenShot, TextsEndingInADotOrBlankAreValidBeforeTheNumber) {
    struct Case {
        const char* text;
        const char* number;
        const char* file;
    };
    const Case cases[] = {{"Shot ", "0", "Shot 0.bmp"}, {"v1.", "0", "v1.0.bmp"}, {"a. ", "12", "a. 12.bmp"}};
    autosave().Edit1.setText("C:\\Shots");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fakes.dialogs.shown.clear();
        autosaveOn(0);
        autosave().Edit4.setText(c.text);
        autosave().Edit5.setText(c.number);
        capture();
        EXPECT_TRUE(fakes.dialogs.shown.empty());
        EXPECT_EQ(FirstBytes(root / "C:" / "Shots" / c.file, 2), "BM");
    }
}

TEST_F(CreateScreenShot, ACaptureKeptByAFailedAutosaveCanBeSavedByHand) {
    autosaveOn(0);
    autosave().Edit4.setText("COM1");
    capture();
    fakes.dialogs.shown.clear();
    fs::create_directories(root / "C:" / "Other");
    fakes.dialogs.fileChoice = "C:\\Other\\kept";
    fakes.dialogs.filterChoice = 1;
    form().pipeline().SaveToFile();
    settle();
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    EXPECT_EQ(FirstBytes(root / "C:" / "Other" / "kept.bmp", 2), "BM");
    EXPECT_FALSE(form().visible());
}

TEST_F(CreateScreenShot, FailedSaveWithTheViewerOpenOnlyReports) {
    autosaveOn(0);
    autosave().Edit1.setText("C:\\a\\b");
    app.viewer()->show();
    capture();
    EXPECT_EQ(fakes.dialogs.shown.size(), 1U);
    EXPECT_FALSE(form().visible());
    EXPECT_FALSE(form().pipeline().capture().empty());
    EXPECT_TRUE(priorityRestored());
}

TEST_F(CreateScreenShot, RussianReport) {
    form().mainSettings.ComboBox8.setItemIndex(1);
    autosaveOn(0);
    autosave().Edit1.setText("");
    capture();
    ASSERT_EQ(fakes.dialogs.shown.size(), 1U);
    EXPECT_EQ(fakes.dialogs.shown[0].caption, "Pixmerle - Ошибка при сохранении файла.");
    EXPECT_EQ(
        fakes.dialogs.shown[0].text,
        SaveErrorText(Language::Russian) + "\rСистемная ошибка 3.\rСнимок сохранён как: " + keptAs("Screenshot-0.bmp"));
}

TEST_F(CreateScreenShot, NumberWithAPeriodWritesThenReportsTheConversion) {
    autosaveOn(0);
    autosave().Edit5.setText("1.5");  // a name ending in the period ("1.") is refused before the write
    capture();
    EXPECT_TRUE(fs::is_regular_file(file("Screenshot-1.5.bmp")));
    ASSERT_EQ(fakes.dialogs.shown.size(), 1U);
    EXPECT_EQ(fakes.dialogs.shown[0].text, "'1.5' is not a valid integer value.");
    EXPECT_EQ(autosave().Edit5.text(), "1.5");
    EXPECT_FALSE(form().pipeline().capture().empty());
    EXPECT_TRUE(priorityRestored());
}

TEST_F(CreateScreenShot, WithoutAutosaveShowsThePreviewPage) {
    fakes.grabber.screen = fake::MakeTestPicture(1280, 1024);
    capture();
    EXPECT_TRUE(form().visible());
    EXPECT_TRUE(form().TabSheet1.tabVisible());
    EXPECT_EQ(form().PageControl1.activePageIndex(), 0);
    EXPECT_TRUE(form().Button1.visible());
    EXPECT_TRUE(form().Button7.visible());
    EXPECT_EQ(form().Button2.left(), 387);
    EXPECT_EQ(form().Button3.left(), 259);
    EXPECT_EQ(form().Image1.bounds(), (ui::Bounds{45, 8, 418, 335}));
    EXPECT_EQ(requests.seen, (std::vector<ui::Request>{ui::Request::BringToFront, ui::Request::FlashApplication}));
    EXPECT_EQ(form().pipeline().capture().view().width, 1280);
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    EXPECT_TRUE(priorityRestored());
}

TEST_F(CreateScreenShot, PriorityUntouchedUnlessRaisedAtCapture) {
    form().priority.RadioButton5.setChecked(true);  // fixed priority
    fakes.process.calls.clear();
    capture();
    EXPECT_TRUE(fakes.process.calls.empty());
}

TEST_F(CreateScreenShot, WindowGrabWithoutForegroundWindowSkipsTheCapture) {
    fakes.keyboard.down = {vk::PrintScreen, vk::Alt};
    form().Timer1.tick();
    EXPECT_EQ(fakes.grabber.windowGrabs, 1);
    EXPECT_FALSE(form().visible());
    EXPECT_EQ(fakes.process.calls, (std::vector<PriorityLevel>{PriorityLevel::High, PriorityLevel::Normal}));

    fakes.grabber.foreground = fake::MakeTestPicture(400, 300, 7);
    fakes.keyboard.down.clear();
    form().Timer1.tick();  // let go, then a new press
    fakes.keyboard.down = {vk::PrintScreen, vk::Alt};
    form().Timer1.tick();
    EXPECT_TRUE(form().visible());
    EXPECT_EQ(form().pipeline().capture().view().width, 400);
    EXPECT_EQ(form().Image1.bounds(), (ui::Bounds{6, 8, 400, 300}));
}

}  // namespace
}  // namespace pixmerle

namespace pixmerle {
namespace {

class AutosaveGroupHandlers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(app.start(1)); }
    AutosaveGroup& group() { return app.mainForm().autosave; }
    fake::FakePlatform fakes;
    Application app{fakes.platform};
};

TEST_F(AutosaveGroupHandlers, EnablingFollowsAutosaveAndTheNameFormat) {
    AutosaveGroup& g = group();
    struct Case {
        bool autosave;
        int format;
        bool rows;  // directory, lists, no-overwrite
        bool textNumber;
    };
    for (const Case c : {Case{false, 2, false, false}, Case{true, 2, true, true}, Case{true, 0, true, false},
                         Case{false, 0, false, false}}) {
        g.ComboBox2.setItemIndex(c.format);
        g.CheckBox1.setChecked(!c.autosave);
        g.CheckBox1.click();
        EXPECT_EQ(g.Edit1.enabled(), c.rows);
        EXPECT_EQ(g.CheckBox10.enabled(), c.rows);
        EXPECT_EQ(g.ComboBox1.enabled(), c.rows);
        EXPECT_EQ(g.Edit4.enabled(), c.textNumber);
        EXPECT_EQ(g.Edit5.enabled(), c.textNumber);
    }
    g.CheckBox1.setChecked(true);
    g.ComboBox2.select(2);  // the list's own change looks only at the format
    EXPECT_TRUE(g.Edit5.enabled());
    g.ComboBox2.select(1);
    EXPECT_FALSE(g.Edit4.enabled());
}

TEST_F(AutosaveGroupHandlers, KeyFiltersDropAndBeep) {
    struct Case {
        ui::Edit AutosaveGroup::*field;
        char key;
        bool kept;
    };
    const Case cases[] = {
        {&AutosaveGroup::Edit4, ':', false},    {&AutosaveGroup::Edit4, 'a', true},
        {&AutosaveGroup::Edit5, 'a', false},    {&AutosaveGroup::Edit5, '7', true},
        {&AutosaveGroup::Edit5, '\x16', false},
    };
    for (const Case& c : cases) {
        const int before = fakes.dialogs.beeps;
        char key = c.key;
        (group().*c.field).keyPress(key);
        EXPECT_EQ(key != 0, c.kept) << c.key;
        EXPECT_EQ(fakes.dialogs.beeps - before, c.kept ? 0 : 1) << c.key;
    }
}

// Pasted (or otherwise entered) text passes the same filters, character by character.
TEST_F(AutosaveGroupHandlers, EnteredTextIsFilteredAsTyped) {
    struct Case {
        ui::Edit AutosaveGroup::*field;
        const char* entered;
        const char* kept;
        int beeps;
    };
    const Case cases[] = {
        {&AutosaveGroup::Edit4, "..\\x", "..x", 1},
        {&AutosaveGroup::Edit4, "..\\..\\x-", "....x-", 2},
        {&AutosaveGroup::Edit4, "a:b*c?d\"e<f>g|h/i", "abcdefghi", 8},
        {&AutosaveGroup::Edit4, "Снимок\tэкрана", "Снимок\tэкрана", 0},
        {&AutosaveGroup::Edit5, "12.5", "12.5", 0},
        {&AutosaveGroup::Edit5, "1 2a3", "123", 2},
        {&AutosaveGroup::Edit5, "Ж7", "7", 1},
    };
    for (const Case& c : cases) {
        const int before = fakes.dialogs.beeps;
        EXPECT_EQ((group().*c.field).filteredInput(c.entered), c.kept) << c.entered;
        EXPECT_EQ(fakes.dialogs.beeps - before, c.beeps) << c.entered;
    }
    EXPECT_EQ(group().Edit1.filteredInput("C:\\a\\b"), "C:\\a\\b") << "the directory has no filter";
}

// Texts set from code (the registry, the folder browser) are never cut; limits are the window's.
TEST_F(AutosaveGroupHandlers, TextsFromCodeStayWhole) {
    const std::string cyrillic40 = [] {
        std::string s;
        for (int i = 0; i < 40; ++i) s += "Ж";
        return s;
    }();
    group().Edit4.setText(cyrillic40);
    EXPECT_EQ(group().Edit4.text(), cyrillic40);
    fakes.dialogs.folderChoice = "C:\\" + std::string(300, 'd');
    group().CheckBox1.setChecked(true);
    group().Button4.click();
    EXPECT_EQ(group().Edit1.text(), *fakes.dialogs.folderChoice);
}

TEST_F(AutosaveGroupHandlers, EmptiedNumberShowsZero) {
    group().Edit5.setText("12");
    group().Edit5.setText("");
    EXPECT_EQ(group().Edit5.text(), "0");
}

TEST_F(AutosaveGroupHandlers, FolderBrowserTitleByLanguageAndCancelKeepsTheText) {
    group().CheckBox1.setChecked(true);  // the button works only in autosave mode
    fakes.dialogs.folderChoice = "D:\\";
    group().Button4.click();
    EXPECT_EQ(group().Edit1.text(), "D:\\");
    app.mainForm().mainSettings.ComboBox8.setItemIndex(1);
    fakes.dialogs.folderChoice.reset();
    group().Button4.click();
    EXPECT_EQ(group().Edit1.text(), "D:\\");
    EXPECT_EQ(fakes.dialogs.browserTitles, (std::vector<std::string>{"Select directory", "Выбор директории"}));
}

// A capture taken while the save-error report is open (the box runs a message loop) and saved
// does not take the failed capture with it: after OK the failed one is on show.
TEST_F(CreateScreenShot, TheFailedCaptureOutlastsACaptureSavedWhileItsReportIsOpen) {
    autosaveOn(0);
    autosave().Edit4.setText("COM1");  // refused: this save fails
    fakes.grabber.screen = PictureBuffer(7, 5, 24);
    fakes.dialogs.whileShown = [this] {
        autosave().Edit4.setText("Shot-");
        fakes.grabber.screen = PictureBuffer(9, 6, 24);
        capture();  // saved: the pipeline empties the capture on show
    };
    capture();
    ASSERT_EQ(fakes.dialogs.shown.size(), 1U);
    EXPECT_TRUE(fs::is_regular_file(file("Shot-0.bmp")));
    expectCaptureOnPreview();
    EXPECT_EQ(form().pipeline().capture().view().width, 7);
}

// A file this run wrote is never replaced by a later autosave, whatever "Not rewrite existing
// files" says: two captures in the same second under a date name take the suffix rule.
TEST_F(CreateScreenShot, AFileOfThisRunIsNeverReplaced) {
    for (const bool noOverwrite : {false, true}) {
        SCOPED_TRACE(noOverwrite);
        fs::remove_all(root / "C:" / "Shots");
        autosaveOn(0);
        autosave().ComboBox2.setItemIndex(NameDateTime);
        autosave().CheckBox10.setChecked(noOverwrite);
        capture();
        capture();
        capture();
        EXPECT_TRUE(fs::is_regular_file(file("30,10,04(14-05-09).bmp")));
        EXPECT_TRUE(fs::is_regular_file(file("30,10,04(14-05-09)(1).bmp")));
        EXPECT_TRUE(fs::is_regular_file(file("30,10,04(14-05-09)(2).bmp")));
    }
    // A file of an earlier run (or of another program) is replaced when the user allows it.
    const auto before = fs::file_size(file("30,10,04(14-05-09).bmp"));
    fakes.clock.time.second = 10;
    std::ofstream(file("30,10,04(14-05-10).bmp")) << "old";
    autosave().CheckBox10.setChecked(false);
    capture();
    EXPECT_EQ(fs::file_size(file("30,10,04(14-05-10).bmp")), before);
    EXPECT_FALSE(fs::exists(file("30,10,04(14-05-10)(1).bmp")));
}

// "Not rewrite existing files": a file that appears under the chosen name between the search
// and the write (another program, a second copy of this one) is kept, and the name searched again.
TEST_F(CreateScreenShot, ANameTakenAfterTheSearchIsSearchedAgain) {
    autosaveOn(0);
    autosave().CheckBox10.setChecked(true);
    fakes.files.appearing = {{"C:\\Shots\\Screenshot-0.bmp", "theirs"},
                             {"C:\\Shots\\Screenshot-0(1).bmp", "also theirs"}};
    fs::create_directories(file("Screenshot-0(2).bmp"));  // a folder takes a name too
    capture();
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    std::stringstream theirs, alsoTheirs;
    theirs << std::ifstream(file("Screenshot-0.bmp")).rdbuf();
    alsoTheirs << std::ifstream(file("Screenshot-0(1).bmp")).rdbuf();
    EXPECT_EQ(theirs.str(), "theirs");
    EXPECT_EQ(alsoTheirs.str(), "also theirs");
    EXPECT_TRUE(fs::is_directory(file("Screenshot-0(2).bmp")));
    EXPECT_EQ(FirstBytes(file("Screenshot-0(3).bmp"), 2), "BM");
    EXPECT_EQ(autosave().Edit5.text(), "1");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root / "C:" / "Shots"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names.size(), 4U) << "no temporary file is left";
}

// A folder past MAX_PATH works; only a base path past the system's long-path limit is refused.
TEST_F(CreateScreenShot, LongFoldersWorkAndOnlyOverlongPathsAreRefused) {
    std::string folder = "C:";
    for (int level = 0; level < 3; ++level) folder += "\\" + std::string(100, static_cast<char>('a' + level));
    ASSERT_GT(folder.size(), 300U);
    fs::create_directories(fakes.files.nativePath(folder.substr(0, folder.rfind('\\'))));
    autosaveOn(2);
    autosave().Edit1.setText(folder);
    EXPECT_EQ(autosave().Edit1.text(), folder);
    capture();
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    EXPECT_TRUE(fs::is_regular_file(fakes.files.nativePath(folder + "\\Screenshot-0.png")));

    autosave().Edit1.setText("C:\\Shots");
    autosave().Edit4.setText(std::string(MaxBasePathLength, 'n'));
    capture();
    EXPECT_EQ(fakes.dialogs.shown.size(), 1U);
    EXPECT_EQ(autosave().Edit5.text(), "1");
}

// Autosaves are written by the writer: the pipeline takes the name and the number at once, and
// the outcomes come back to the window's thread, in order.
TEST_F(CreateScreenShot, AutosavesKeepOrderNumbersAndTheFailedCapture) {
    autosaveOn(2);
    for (int n = 0; n < 3; ++n) submitCapture();
    EXPECT_EQ(autosave().Edit5.text(), "3") << "numbered when the key was seen";
    EXPECT_TRUE(form().pipeline().capture().empty());
    EXPECT_EQ(jobs.waiting(), 3U) << "the window's thread wrote nothing";
    settle();
    for (int n = 0; n < 3; ++n) EXPECT_EQ(FirstBytes(file("Screenshot-" + std::to_string(n) + ".png"), 4), "\x89PNG");
    EXPECT_TRUE(fakes.dialogs.shown.empty());

    // A failed save: one report, the capture back on show, the number as it was.
    fs::remove_all(root / "C:" / "Shots");
    std::ofstream(root / "C:" / "Shots") << "a file where the folder should be";
    fakes.grabber.screen = PictureBuffer(7, 5, 24);
    submitCapture();
    EXPECT_EQ(autosave().Edit5.text(), "4");
    settle();
    ASSERT_EQ(fakes.dialogs.shown.size(), 1U);
    EXPECT_EQ(fakes.dialogs.shown[0].caption, SaveErrorCaption(Language::English));
    expectCaptureOnPreview();
    EXPECT_EQ(form().pipeline().capture().view().width, 7);
    EXPECT_EQ(autosave().Edit5.text(), "3");
}

}  // namespace
}  // namespace pixmerle
