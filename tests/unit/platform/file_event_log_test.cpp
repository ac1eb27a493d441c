/*
 * Checks the event log file: the form of a line, appending by a later object, the move to an older
 * file at the size limit, silence when the folder cannot be used, and whole lines from several
 * threads. The fixture's tests work on one path that holds the process id, cleared before and
 * after each test.
 */
#include "platform/file_event_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/fake/fake_platform.h"

namespace pixmerle {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // Binary mode keeps \r\n as written; a file that cannot be opened reads as empty text.
    text << in.rdbuf();
    return text.str();
}

class EventLogFolder : public ::testing::Test {
protected:
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override {
        std::error_code ignored;
        // Full rights come back first, since a folder without them could not be emptied.
        fs::permissions(root, fs::perms::owner_all, ignored);
        fs::remove_all(root, ignored);
    }
    fs::path root = fs::temp_directory_path() / ("pixmerle-log-" + std::to_string(::getpid())) / "Pixmerle";
    fake::FakeClock clock;
};

TEST(EventLogLine, TimeThenEventOnOneLine) {
    const LocalTime t{2026, 3, 4, 5, 6, 7, 8};
    // Fields are padded to fixed widths, so 8 milliseconds print as 008.
    EXPECT_EQ(EventLogLine(t, "Saved C:\\a.png"), "2026-03-04 05:06:07.008 Saved C:\\a.png\r\n");
    // A system message's own line breaks and tabs must not start a line of their own.
    EXPECT_EQ(EventLogLine(t, "Failed: Access is denied.\r\n\tx"), "2026-03-04 05:06:07.008 Failed: Access is denied.   x\r\n");
    EXPECT_EQ(EventLogLine(t, "Пусто"), "2026-03-04 05:06:07.008 Пусто\r\n");  // UTF-8 kept as it is
}

TEST_F(EventLogFolder, MakesItsFolderAndAppendsAcrossRuns) {
    // The first log is a temporary, gone before the second opens the file, which must add to it
    // and not truncate it.
    FileEventLog(root, clock).write("first");
    FileEventLog second(root, clock);
    second.write("second");
    const std::string text = readAll(second.current());
    EXPECT_NE(text.find("first\r\n"), std::string::npos);
    EXPECT_NE(text.find("second\r\n"), std::string::npos);
    EXPECT_LT(text.find("first"), text.find("second"));
}

TEST_F(EventLogFolder, KeepsAtMostTwoFilesOfItsLimit) {
    const std::string event(40, 'e');
    // Measured with an empty time, so the sums below need stamps of equal length.
    const std::size_t lineBytes = EventLogLine({}, event).size();
    FileEventLog log(root, clock, lineBytes * 3);
    for (int i = 0; i < 10; ++i) log.write(event);
    // Ten lines over files of three: the newest file holds the last line, the older one three.
    EXPECT_EQ(fs::file_size(log.current()), lineBytes * 1);
    EXPECT_EQ(fs::file_size(log.older()), lineBytes * 3);
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 2);
}

TEST_F(EventLogFolder, ALogThatCannotBeWrittenIsIgnored) {
    FileEventLog none({}, clock);
    none.write("lost");  // no folder known: nothing happens
    fs::create_directories(root.parent_path());
    std::ofstream(root) << "a file where the folder should be";
    FileEventLog blocked(root, clock);
    EXPECT_NO_THROW(blocked.write("lost too"));
    EXPECT_TRUE(fs::is_regular_file(root));
}

TEST_F(EventLogFolder, LinesFromManyThreadsStayWhole) {
    // Only the current file is read back, so all 200 lines must fit within the default limit.
    FileEventLog log(root, clock);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&log, t] {
            for (int i = 0; i < 50; ++i) log.write("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    for (std::thread& w : writers) w.join();
    std::istringstream lines(readAll(log.current()));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // getline takes the \n away and leaves the \r. Two lines run together or torn apart would
        // fail here or change the count.
        ASSERT_TRUE(line.ends_with("\r")) << line;
        ASSERT_NE(line.find(" thread "), std::string::npos) << line;
    }
    EXPECT_EQ(count, 200);
}

}  // namespace
}  // namespace pixmerle
