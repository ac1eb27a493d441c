// The pipeline with the writers on their own threads, as the program runs them: the poll tick
// takes the outcomes while the writers work (built under ThreadSanitizer too: make tsan).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

namespace fs = std::filesystem;

// BMP saves beside the clipboard, and PNG saves large enough for the stripe pool beside the
// clipboard's own PNG: the two never share a workspace.
TEST(WriterThreads, CapturesAreSavedAndCopiedBesideThePollTick) {
    struct Case {
        std::uint32_t format;
        const char* extension;
        int width, height;
    };
    for (const Case c : {Case{0, ".bmp", 20, 10}, Case{2, ".png", 700, 500}}) {
        SCOPED_TRACE(c.extension);
        const fs::path root = fs::temp_directory_path() / ("pixmerle-threads-" + std::to_string(::getpid()));
        fs::create_directories(root / "C:");
        testing::Program program;
        program.writerThreads = true;
        program.fakes.files.root = root;
        program.fakes.system.dataFolder = "C:\\Data";
        const std::map<std::string, RegistryValue> values{{"AutosaveEnabled", testing::Dword(1)},
                                                          {"AutosaveDir", testing::Sz("C:\\Shots")},
                                                          {"GraphicsFormat", testing::Dword(c.format)},
                                                          {"AutosaveBeep", testing::Dword(1)},
                                                          {"CopyToClipboard", testing::Dword(1)}};
        program.start(&values);
        TForm2& form = program.form();
        fake::FakePlatform& fakes = program.fakes;
        for (int n = 0; n < 4; ++n) {
            fakes.grabber.screen = fake::MakeTestPicture(c.width + n, c.height, n);
            fakes.keyboard.down = {vk::PrintScreen};
            form.Timer1.tick();
            fakes.keyboard.down.clear();
            form.Timer1.tick();
        }
        // The ticks take each outcome as it comes: the sound follows each save.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (fakes.sound.played.size() < 4 && std::chrono::steady_clock::now() < deadline) form.Timer1.tick();
        ASSERT_EQ(fakes.sound.played.size(), 4U);
        form.pipeline().FinishWriters();
        for (int n = 0; n < 4; ++n)
            EXPECT_TRUE(fs::is_regular_file(root / "C:" / "Shots" / ("Screenshot-" + std::to_string(n) + c.extension)));
        ASSERT_FALSE(fakes.clipboard.pictures.empty());
        EXPECT_EQ(fakes.clipboard.pictures.back().view().width, c.width + 3) << "the clipboard ends with the newest";
        ASSERT_FALSE(fakes.clipboard.offers.back().empty());
        EXPECT_EQ(fakes.clipboard.offers.back().front().format, ClipboardFormat::Png);
        EXPECT_TRUE(fakes.dialogs.shown.empty());
        fs::remove_all(root);
    }
}

}  // namespace
}  // namespace pixmerle
