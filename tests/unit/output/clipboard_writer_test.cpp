// The copy after each capture on its own thread: a busy clipboard holds up no capture.
#include "output/clipboard_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/fake/fake_platform.h"
#include "tests/support/gate.h"

namespace pixmerle {
namespace {

// While one copy waits for the clipboard, later captures are taken at once (their pixels copied
// then, as the capture itself moves on to the file), and only the newest of them is copied next.
TEST(ClipboardWriter, ABusyClipboardHoldsUpNoCaptureAndOnlyTheNewestWaits) {
    fake::FakeClipboard clipboard;
    testing::Gate busy;
    clipboard.whileCopying = [&busy] { busy.pass(); };
    const PictureBuffer first = fake::MakeTestPicture(8, 6, 1);
    const PictureBuffer skipped = fake::MakeTestPicture(9, 6, 2);
    PictureBuffer newest = fake::MakeTestPicture(10, 6, 3);
    const PictureBuffer newestAsTaken = PictureBuffer::copyOf(newest.view());
    {
        ClipboardWriter writer(clipboard);
        writer.submit(1, first.view());
        busy.waitForArrivals(1);  // the first copy holds the clipboard
        writer.submit(1, skipped.view());
        writer.submit(1, newest.view());
        std::fill(newest.bits().begin(), newest.bits().end(), std::uint8_t{0x5A});  // the capture moved on
        busy.open();
        writer.waitIdle();
        ASSERT_EQ(clipboard.pictures.size(), 2U);
        EXPECT_TRUE(fake::SamePicture(clipboard.pictures[0].view(), first.view()));
        EXPECT_TRUE(fake::SamePicture(clipboard.pictures[1].view(), newestAsTaken.view()));

        // At the end the copy under way and the one waiting are both made.
        clipboard.whileCopying = nullptr;
        writer.submit(1, first.view());
        writer.submit(1, skipped.view());
    }
    ASSERT_GE(clipboard.pictures.size(), 3U);
    EXPECT_TRUE(fake::SamePicture(clipboard.pictures.back().view(), skipped.view()));
}

}  // namespace
}  // namespace pixmerle
