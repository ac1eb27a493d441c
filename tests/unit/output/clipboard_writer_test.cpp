// The copy after each capture on its own thread: a busy clipboard holds up no capture.
#include "output/clipboard_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "output/thread_jobs.h"
#include "tests/support/fake/fake_platform.h"
#include "tests/support/gate.h"
#include "tests/support/manual_jobs.h"

namespace pixmerle {
namespace {

// Lines of the log that start so.
std::size_t Logged(const fake::FakeEventLog& log, std::string_view start) {
    const std::vector<std::string> lines = log.lines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [start](const std::string& l) { return l.starts_with(start); }));
}

// While one copy waits for the clipboard, later captures are taken at once (their pixels copied
// then, as the capture itself moves on to the file), and only the newest of them is copied next.
TEST(ClipboardWriter, ABusyClipboardHoldsUpNoCaptureAndOnlyTheNewestWaits) {
    fake::FakeClipboard clipboard;
    fake::FakeEventLog log;
    testing::Gate busy;
    clipboard.whileCopying = [&busy] { busy.pass(); };
    const PictureBuffer first = fake::MakeTestPicture(8, 6, 1);
    const PictureBuffer skipped = fake::MakeTestPicture(9, 6, 2);
    PictureBuffer newest = fake::MakeTestPicture(10, 6, 3);
    const PictureBuffer newestAsTaken = PictureBuffer::copyOf(newest.view());
    ThreadJobs jobs;
    {
        ClipboardWriter writer(clipboard, jobs, log);
        writer.submit(1, first.view());
        busy.waitForArrivals(1);  // the first copy holds the clipboard
        writer.submit(1, skipped.view());
        writer.submit(1, newest.view());
        std::fill(newest.bits().begin(), newest.bits().end(), std::uint8_t{0x5A});  // the capture moved on
        busy.open();
        ASSERT_TRUE(clipboard.waitForPictures(2));
        EXPECT_TRUE(fake::SamePicture(clipboard.pictures[0].view(), first.view()));
        EXPECT_TRUE(fake::SamePicture(clipboard.pictures[1].view(), newestAsTaken.view()));

        // At the end the copy under way and the one waiting are both made, also when the
        // clipboard is busy for a while (tried again after a pause each time).
        clipboard.whileCopying = nullptr;
        writer.submit(1, first.view());
        ASSERT_TRUE(clipboard.waitForPictures(3));
        clipboard.busyTries = 2;
        writer.submit(1, skipped.view());
    }
    ASSERT_EQ(clipboard.pictures.size(), 4U);
    EXPECT_TRUE(fake::SamePicture(clipboard.pictures.back().view(), skipped.view()));
    EXPECT_EQ(Logged(log, "Clipboard copy skipped: a newer capture came while the copy waited"), 1U);
}

// A refusal, an exception of the clipboard and a clipboard busy to the end are logged, never
// thrown: the copy's thread outlives them. A copy that asked to be told counts its refusal.
TEST(ClipboardWriter, FailuresAreLoggedAndTheThreadGoesOn) {
    fake::FakeClipboard clipboard;
    fake::FakeEventLog log;
    testing::ManualJobs jobs;
    ClipboardWriter writer(clipboard, jobs, log);
    const PictureBuffer picture = fake::MakeTestPicture(8, 6, 1);

    clipboard.refuse = true;
    writer.submit(1, picture.view(), true);
    writer.submit(1, picture.view(), false);  // replaces the one waiting, told or not
    writer.submit(1, picture.view(), true);
    jobs.runAll();
    EXPECT_EQ(writer.takeRefusals(), 1);
    EXPECT_EQ(writer.takeRefusals(), 0);
    EXPECT_EQ(Logged(log, "Clipboard copy skipped: the clipboard refused it"), 1U);

    clipboard.refuse = false;
    clipboard.whileCopying = [] { throw std::bad_alloc(); };
    writer.submit(1, picture.view());
    jobs.runAll();
    EXPECT_EQ(Logged(log, "Clipboard copy skipped: not enough memory"), 1U);
    clipboard.whileCopying = [] { throw std::runtime_error("packing failed"); };
    writer.submit(1, picture.view());
    jobs.runAll();
    EXPECT_EQ(Logged(log, "Clipboard copy skipped: error: packing failed"), 1U);

    clipboard.whileCopying = nullptr;
    clipboard.busyTries = 1000;
    writer.submit(1, picture.view());
    writer.finish();
    EXPECT_EQ(jobs.pauses, ClipboardWriter::TriesAtTheEnd);
    EXPECT_EQ(Logged(log, "Clipboard copy skipped: the clipboard was still busy when the program ended"), 1U);
    EXPECT_TRUE(clipboard.pictures.empty());

    // A copy that can never run (no thread) throws where it was asked for, and nothing waits.
    jobs.refuseThreads = true;
    EXPECT_THROW(writer.submit(1, picture.view()), std::runtime_error);
    EXPECT_EQ(jobs.waiting(), 0U);
}

}  // namespace
}  // namespace pixmerle
