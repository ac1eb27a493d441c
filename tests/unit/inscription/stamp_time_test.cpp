// The stamp carries the capture's own moment: the clock as the capture's key was seen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/apply_selection.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

using testing::Dword;
using testing::Program;
using Values = std::map<std::string, RegistryValue>;

constexpr LocalTime First{2004, 10, 30, 14, 5, 9, 0};
constexpr LocalTime Second{2005, 11, 2, 9, 7, 41, 0};
constexpr LocalTime Later{2006, 12, 3, 23, 59, 58, 0};

// Started with the stamp and its date on; the start-up composition reads Later, never a
// capture's time.
void StartStamping(Program& program, int format, const char* text = "Shot") {
    program.fakes.clock.time = Later;
    const Values values{{"InscriptionEnabled", Dword(1)},
                        {"EnableDateTime", Dword(1)},
                        {"InscriptionText", testing::Sz(text)},
                        {"DateTimeFormat", Dword(static_cast<std::uint32_t>(format))}};
    program.start(&values);
}

// One tick with the keys down, then they are released.
void Press(Program& program, std::initializer_list<int> keys) {
    program.fakes.keyboard.down = keys;
    program.form().Timer1.tick();
    program.fakes.keyboard.down.clear();
    program.form().Timer1.tick();  // let go: the next press is a new one
}

// Every format, two Print Screen captures with the clock moved between them: each carries its
// own moment, and the preview shows the last one's text, measured anew.
TEST(StampTime, EveryFormatCarriesTheMomentOfItsCapture) {
    const std::pair<const char*, const char*> expected[] = {
        {"Shot 30.10.04 (14:05:09)", "Shot 02.11.05 (09:07:41)"},
        {"Shot 30.10.04 (14:05)", "Shot 02.11.05 (09:07)"},
        {"Shot 30.10 (14:05:09)", "Shot 02.11 (09:07:41)"},
        {"Shot 30.10 (14:05)", "Shot 02.11 (09:07)"},
        {"Shot 30.10.04", "Shot 02.11.05"},
        {"Shot 30.10", "Shot 02.11"},
        {"Shot 14:05:09 (30.10.04)", "Shot 09:07:41 (02.11.05)"},
        {"Shot 14:05:09 (30.10)", "Shot 09:07:41 (02.11)"},
        {"Shot 14:05 (30.10.04)", "Shot 09:07 (02.11.05)"},
        {"Shot 14:05 (30.10)", "Shot 09:07 (02.11)"},
        {"Shot 14:05:09", "Shot 09:07:41"},
        {"Shot 14:05", "Shot 09:07"},
    };
    for (int format = 0; format < 12; ++format) {
        SCOPED_TRACE(format);
        Program program;
        StartStamping(program, format);
        program.fakes.clock.time = First;
        Press(program, {vk::PrintScreen});
        program.fakes.clock.time = Second;
        Press(program, {vk::PrintScreen});
        const auto& drawn = program.fakes.text.drawn;
        ASSERT_EQ(drawn.size(), 2U);
        EXPECT_EQ(drawn[0].text, expected[format].first);
        EXPECT_EQ(drawn[1].text, expected[format].second);
        EXPECT_EQ(program.form().inscription.Panel8.caption(), expected[format].second);
        EXPECT_EQ(program.fakes.text.measured.back().text, expected[format].second);
        EXPECT_EQ(program.form().inscription.CalcSizeLabel.width(),
                  7 * static_cast<int>(std::string(expected[format].second).size()));
    }
}

// The window grab and the area: the moment is the key's, not the stamp's; an area's is the
// moment the screen was frozen, however long the selection took.
TEST(StampTime, WindowAndAreaCapturesUseTheKeysMoment) {
    Program program;
    StartStamping(program, 10);
    program.fakes.grabber.foreground = fake::MakeTestPicture(40, 30);
    program.fakes.clock.time = First;
    Press(program, {vk::PrintScreen, vk::Alt});
    program.fakes.clock.time = Second;
    Press(program, {vk::PrintScreen, vk::Control});
    program.fakes.clock.time = Later;
    testing::ApplySelection(program.fakes, *program.app.selection(), 0, 0, 40, 30);
    program.form().Timer1.tick();
    const auto& drawn = program.fakes.text.drawn;
    ASSERT_EQ(drawn.size(), 2U);
    EXPECT_EQ(drawn[0].text, "Shot 14:05:09");
    EXPECT_EQ(drawn[1].text, "Shot 09:07:41");
}

// Without the date the stamp is the preview's text as it stands; nothing is composed for it.
TEST(StampTime, WithoutTheDateTheStampIsThePreviewText) {
    Program program;
    const Values values{{"InscriptionEnabled", Dword(1)}, {"InscriptionText", testing::Sz("Plain")}};
    program.start(&values);
    const std::size_t measured = program.fakes.text.measured.size();
    Press(program, {vk::PrintScreen});
    ASSERT_EQ(program.fakes.text.drawn.size(), 1U);
    EXPECT_EQ(program.fakes.text.drawn[0].text, "Plain");
    EXPECT_EQ(program.fakes.text.measured.size(), measured);
}

// The autosaved name takes the same moment as the stamp.
TEST(StampTime, AutosaveNameUsesTheCapturesMoment) {
    Program program;
    const auto root = std::filesystem::temp_directory_path() / ("pixmerle-moment-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "C:" / "Shots");
    program.fakes.files.root = root;
    const Values values{{"AutosaveEnabled", Dword(1)},
                        {"AutosaveDir", testing::Sz("C:\\Shots")},
                        {"FileNameFormat", Dword(0)},
                        {"AutosaveBeep", Dword(0)}};
    program.start(&values);
    program.fakes.clock.time = First;
    Capture capture = program.form().pipeline().ScreenShot();
    ASSERT_FALSE(capture.empty());
    program.fakes.clock.time = Second;  // the save comes later than the key
    program.form().pipeline().CreateScreenShot({}, std::move(capture));
    program.settle();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root / "C:" / "Shots"))
        names.push_back(entry.path().filename().string());
    std::filesystem::remove_all(root);
    ASSERT_EQ(names.size(), 1U);
    EXPECT_EQ(names[0].rfind("30,10,04(14-05-09)", 0), 0U) << names[0];
}

}  // namespace
}  // namespace pixmerle
