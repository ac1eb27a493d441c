// The autosave writer on its own thread: jobs submitted while it writes come back in order, a
// failed one with its capture kept in the recovery folder.
#include "output/autosave_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "output/thread_jobs.h"
#include "tests/support/fake/fake_platform.h"

namespace pixmerle {
namespace {

namespace fs = std::filesystem;

TEST(AutosaveWriter, JobsComeBackInOrderAndAFailureIsKept) {
    const fs::path root = fs::temp_directory_path() / ("pixmerle-writer-" + std::to_string(::getpid()));
    fs::create_directories(root / "C:" / "Shots");
    std::ofstream(root / "C:" / "Blocked") << "a file where the folder should be";
    fake::FakeFiles files;
    files.root = root;
    fake::FakeEventLog log;
    ThreadJobs jobs;
    AutosaveWriter writer(files, jobs, log, "C:\\Data\\Unsaved");
    std::vector<AutosaveOutcome> outcomes;
    for (int n = 0; n < 6; ++n) {
        AutosaveSettings settings;
        settings.directory = n == 3 ? "C:\\Blocked" : "C:\\Shots";
        settings.text = "Screenshot-";
        settings.number = std::to_string(n);
        AutosaveJob job{fake::MakeCapture(fake::MakeTestPicture(16 + n, 8, n).view()), settings, {}, {}, {}};
        writer.submit(std::move(job));
        // Taken while the writer goes on: the poll tick's side.
        if (writer.hasFinished())
            for (AutosaveOutcome& o : writer.takeFinished()) outcomes.push_back(std::move(o));
    }
    writer.finish();
    EXPECT_TRUE(writer.idle());
    for (AutosaveOutcome& o : writer.takeFinished()) outcomes.push_back(std::move(o));
    ASSERT_EQ(outcomes.size(), 6U);
    for (int n = 0; n < 6; ++n) {
        const AutosaveOutcome& o = outcomes[static_cast<std::size_t>(n)];
        EXPECT_EQ(o.job.settings.number, std::to_string(n));
        EXPECT_EQ(o.path.empty(), n == 3) << n;
    }
    EXPECT_EQ(outcomes[3].keptAt, "C:\\Data\\Unsaved\\Screenshot-3.bmp");
    EXPECT_EQ(outcomes[3].job.capture.view().width, 19) << "the capture comes back with the outcome";
    EXPECT_TRUE(fs::is_regular_file(root / "C:" / "Data" / "Unsaved" / "Screenshot-3.bmp"));
    fs::remove_all(root);
}

}  // namespace
}  // namespace pixmerle
