// Sound, Test and Browse of the " Sound notices: " group.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "i18n/text_table.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

namespace fs = std::filesystem;

// A folder literally named C: under a temporary root plays the drive. The fake file system gets
// that root, so C:\Media\a.wav meets a real file and C:\Media a real folder.
class SoundNotice : public testing::StartedApp {
protected:
    void SetUp() override {
        fakes.files.root = root;
        fs::create_directories(root / "C:" / "Media");
        std::ofstream(root / "C:" / "Media" / "a.wav") << "RIFF";
        // Comes last, so whatever the base class sets up already finds the root and the file in
        // place.
        StartedApp::SetUp();
    }
    void TearDown() override { fs::remove_all(root); }

    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("pixmerle-sound-" + std::to_string(::getpid()));
};

TEST_F(SoundNotice, TestButtonPlaysTheChosenMode) {
    struct Case {
        int mode;
        const char* path;
        std::vector<std::string> played;
    };
    // Mode 2 plays the wave when the path names an existing file; an empty path, a missing file or
    // a folder falls back to the beep of mode 0. Mode 0 beeps even with a good path in the field.
    const Case cases[] = {
        {0, "C:\\Media\\a.wav", {"beep"}},
        {1, "", {"tone 600/50", "tone 900/50", "tone 1200/50"}},
        {2, "C:\\Media\\a.wav", {"wave C:\\Media\\a.wav"}},
        {2, "", {"beep"}},
        {2, "C:\\Media\\missing.wav", {"beep"}},
        {2, "C:\\Media", {"beep"}},  // a folder is no file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.path);
        form().sound.chooseMode(c.mode);
        form().sound.Edit2.setText(c.path);
        // Cleared after the mode and path are set, so that only the click's own sounds are
        // compared.
        fakes.sound.played.clear();
        form().sound.BitBtn1.click();
        EXPECT_EQ(fakes.sound.played, c.played);
    }
}

TEST_F(SoundNotice, PipelinePlaysOnlyWhenSwitchedOn) {
    form().sound.chooseMode(0);
    for (const bool on : {true, false}) {
        form().sound.CheckBox6.setChecked(on);
        fakes.sound.played.clear();
        // The capture is moved into CreateScreenShot, so each pass needs a new one.
        Capture capture = form().pipeline().ScreenShot();
        ASSERT_FALSE(capture.empty());
        form().pipeline().CreateScreenShot({}, std::move(capture));
        EXPECT_EQ(fakes.sound.played.size(), on ? 1U : 0U);
    }
}

TEST_F(SoundNotice, BrowseUsesTheLanguagesFilter) {
    struct Case {
        int language;
        std::optional<std::string> choice;
        const char* field;
    };
    // The cases run in order on one field: the third expects the C:\b.wav that the second left
    // there.
    const Case cases[] = {
        {0, "C:\\Media\\a.wav", "C:\\Media\\a.wav"},
        {1, "C:\\b.wav", "C:\\b.wav"},
        {0, std::nullopt, "C:\\b.wav"},  // cancelled: the field keeps its text
    };
    form().sound.chooseMode(2);  // Browse is enabled with the WAVE mode only
    for (const Case& c : cases) {
        form().mainSettings.ComboBox8.setItemIndex(c.language);
        fakes.dialogs.fileChoice = c.choice;
        fakes.dialogs.fileDialogs.clear();
        form().sound.Button11.click();
        // Stops the test when no dialog was recorded, since the first entry is read next.
        ASSERT_EQ(fakes.dialogs.fileDialogs.size(), 1U);
        const auto& shown = fakes.dialogs.fileDialogs[0];
        EXPECT_FALSE(shown.save);
        EXPECT_EQ(shown.dialog.filter, i18n::WaveFileFilter(static_cast<Language>(c.language)));
        EXPECT_EQ(shown.dialog.initialDir, "");
        EXPECT_EQ(shown.dialog.fileName, "");
        EXPECT_EQ(form().sound.Edit2.text(), c.field);
    }
}

}  // namespace
}  // namespace pixmerle
