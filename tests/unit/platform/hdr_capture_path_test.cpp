// Which way a grab reads the screen, from what a fake primary output answers, and the one log
// line for each change of way.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/hdr_to_sdr.h"
#include "platform/hdr_capture_path.h"
#include "tests/support/fake/fake_desktop_duplication.h"
#include "tests/support/fake/fake_platform.h"

namespace pixmerle {
namespace {

using DuplicatedFrame = fake::FakeDesktopDuplication::Frame;

constexpr std::uint16_t HalfOneForPath = 0x3C00;    // 1.0
// The stored exponent 16 less the bias 15 gives 2, and the mantissa 0x200 of 0x400 gives 1.5: 2 x
// 1.5 = 3.0.
constexpr std::uint16_t HalfThreeForPath = 0x4200;  // 3.0

// Every pixel of a width x height output with its own colour: red and green count the columns
// and rows in steps of 1/16, blue is 3.0 (above an 80-nit white, 255 under a 240-nit one).
std::vector<std::uint16_t> hdrDesktopImage(int width, int height) {
    // Four halfs a pixel in the order red, green, blue, alpha, with the top row first.
    std::vector<std::uint16_t> halfs;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // (x + 1) / 16 as a half: (x + 1) x 2^-4 with the mantissa of x + 1 in [1, 16].
            const auto sixteenths = [](int n) {
                int exponent = 0;
                while ((n >> exponent) > 1) ++exponent;
                // The leading 1 of the number is dropped, as a half does not store it. For n = 5
                // the exponent is 2 and the mantissa 1280 & 0x3FF = 256; stored with exponent 13
                // that is 1.25 x 2^-2 = 5/16.
                const int mantissa = ((n << 10) >> exponent) & 0x3FF;
                return static_cast<std::uint16_t>(((exponent - 4 + 15) << 10) | mantissa);
            };
            halfs.insert(halfs.end(), {sixteenths(x + 1), sixteenths(y + 1), HalfThreeForPath, HalfOneForPath});
        }
    return halfs;
}

DuplicatedFrame newHdrImage(int width = 4, int height = 3) {
    // The default size equals the 4 x 3 output of the cases below; another size makes the image
    // disagree with the output.
    return {FrameOutcome::NewImage, hdrDesktopImage(width, height), {}, width, height};
}

// One situation and its expected end. The output, the refusal and the frames are what the fake
// answers, the frames in their order. hdr is what grab should return, line the single log line,
// and starts how often a duplication is begun, a refused one included.
struct HdrPathCase {
    const char* name;
    bool enabled;
    DuplicatedOutput output;
    std::string refusal;
    std::vector<DuplicatedFrame> frames;
    bool hdr;
    std::string line;
    int starts;
};

TEST(HdrCapturePath, TheWayFollowsTheOutputAndEachFailureFallsBackToGdiWithItsReason) {
    const DuplicatedOutput hdr{{}, true, {0, 0, 4, 3}};
    const DuplicatedOutput sdr{{}, false, {0, 0, 4, 3}};
    // A text in the first member means that there is no output to ask, and it becomes the reason
    // in the log line.
    const DuplicatedOutput none{"no DXGI output shows the primary display", false, {}};
    // Stands for a frame that brings news of the pointer but no desktop image.
    const DuplicatedFrame pointerOnly{FrameOutcome::NoNewImage, {}, {}};
    const DuplicatedFrame timeout{FrameOutcome::Timeout, {}, {}};
    // An SDR output, the setting off or no output at all are settled without starting a
    // duplication, so starts is 0. Once started, pointer frames are passed over until an image
    // comes, but they use up the waits: after five of them the image in sixth place comes too
    // late. A timeout after an image does no harm, since that image is used.
    const HdrPathCase cases[] = {
        {"an HDR output",
         true,
         hdr,
         {},
         {newHdrImage()},
         true,
         "Capture: the screen through HDR desktop duplication, SDR white at 240 nits",
         1},
        {"the first frame carries the pointer alone",
         true,
         hdr,
         {},
         {pointerOnly, newHdrImage()},
         true,
         "Capture: the screen through HDR desktop duplication, SDR white at 240 nits",
         1},
        {"no new frame after an image: the last image",
         true,
         hdr,
         {},
         {newHdrImage(), timeout},
         true,
         "Capture: the screen through HDR desktop duplication, SDR white at 240 nits",
         1},
        {"an SDR output",
         true,
         sdr,
         {},
         {newHdrImage()},
         false,
         "Capture: the screen through GDI: the primary display is SDR",
         0},
        {"the setting off",
         false,
         hdr,
         {},
         {newHdrImage()},
         false,
         "Capture: the screen through GDI: HDR capture is off",
         0},
        {"no output to ask",
         true,
         none,
         {},
         {},
         false,
         "Capture: the screen through GDI: no DXGI output shows the primary display",
         0},
        {"duplication refused",
         true,
         hdr,
         "DuplicateOutput1 refused: E_NOTIMPL (0x80004001)",
         {newHdrImage()},
         false,
         "Capture: the screen through GDI: DuplicateOutput1 refused: E_NOTIMPL (0x80004001)",
         1},
        {"a frame that never comes",
         true,
         hdr,
         {},
         {},
         false,
         "Capture: the screen through GDI: no desktop image came within 500 ms",
         1},
        {"pointer frames only",
         true,
         hdr,
         {},
         {pointerOnly, pointerOnly, pointerOnly, pointerOnly, pointerOnly, newHdrImage()},
         false,
         "Capture: the screen through GDI: no desktop image came within 500 ms",
         1},
        {"access lost mid-way",
         true,
         hdr,
         {},
         {pointerOnly, {FrameOutcome::AccessLost, {}, "DXGI_ERROR_ACCESS_LOST"}},
         false,
         "Capture: the screen through GDI: DXGI_ERROR_ACCESS_LOST",
         1},
        {"a failed frame",
         true,
         hdr,
         {},
         {{FrameOutcome::Failed, {}, "AcquireNextFrame failed: 0x887A0001"}},
         false,
         "Capture: the screen through GDI: AcquireNextFrame failed: 0x887A0001",
         1},
        {"an image of another size than the output",
         true,
         hdr,
         {},
         {newHdrImage(2, 2)},
         false,
         "Capture: the screen through GDI: the desktop image is 2 x 2, the display 4 x 3",
         1},
    };
    for (const HdrPathCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake::FakeDesktopDuplication duplication;
        duplication.output = c.output;
        duplication.refusal = c.refusal;
        duplication.sdrWhiteNits = 240.0;
        duplication.frames.assign(c.frames.begin(), c.frames.end());
        fake::FakeEventLog log;
        HdrCapturePath path(duplication, log);
        path.setEnabled(c.enabled);

        // Four bytes for each of the 4 x 3 pixels. The fill value shows afterwards whether
        // anything was written.
        std::vector<std::uint8_t> picture(4 * 3 * 4, 0xAA);
        int targets = 0;
        // The path asks for memory through the callback, so counting the calls shows that it asks
        // once when it delivers and not at all in these fall-backs.
        EXPECT_EQ(path.grab({0, 0, 4, 3},
                            [&] {
                                ++targets;
                                return picture.data();
                            }),
                  c.hdr);
        EXPECT_EQ(targets, c.hdr ? 1 : 0);  // GDI's grab gets the memory, not a second picture
        // Compared as a whole list: a fall-back gives one line with its reason, not a line for the
        // attempt and another for the result.
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(duplication.starts, c.starts);
        // This holds for a refused start too, which is ended like one that succeeded.
        EXPECT_EQ(duplication.stops, c.starts);  // every duplication started is ended
        // However many frames come without an image, the total wait stays within the product of
        // the two constants.
        EXPECT_LE(duplication.waitedMs, HdrCapturePath::FrameWaits * HdrCapturePath::FrameWaitMs);
        if (!c.hdr) EXPECT_EQ(picture, std::vector<std::uint8_t>(picture.size(), 0xAA));  // GDI's to fill
    }
}

TEST(HdrCapturePath, OneLineForEachChangeOfWayNeverOneForEachCapture) {
    // Twelve grabs give five lines. Each line is compared with the way last logged, not with all
    // lines before it, which is why the HDR line comes back after the refusal ends.
    fake::FakeDesktopDuplication duplication;
    duplication.output = {{}, false, {0, 0, 4, 3}};
    fake::FakeEventLog log;
    HdrCapturePath path(duplication, log);
    std::vector<std::uint8_t> picture(4 * 3 * 4);
    const auto grabs = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // One image is queued for each grab. Grabs that go through GDI leave theirs in the
            // queue, which does no harm as all the images are alike.
            duplication.frames.push_back(newHdrImage());
            (void)path.grab({0, 0, 4, 3}, [&] { return picture.data(); });
        }
    };
    grabs(3);
    duplication.output.hdr = true;  // the user turns HDR on
    grabs(3);
    duplication.refusal = "DuplicateOutput1 refused: E_ACCESSDENIED (0x80070005)";  // a secure desktop
    grabs(2);
    duplication.refusal.clear();
    grabs(2);
    path.setEnabled(false);
    grabs(2);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "Capture: the screen through GDI: the primary display is SDR",
                               "Capture: the screen through HDR desktop duplication, SDR white at 80 nits",
                               "Capture: the screen through GDI: DuplicateOutput1 refused: E_ACCESSDENIED (0x80070005)",
                               "Capture: the screen through HDR desktop duplication, SDR white at 80 nits",
                               "Capture: the screen through GDI: HDR capture is off",
                           }));
}

TEST(HdrCapturePath, AWindowIsCroppedFromTheDuplicatedOutput) {
    struct HdrCropCase {
        const char* name;
        // In screen coordinates, with right and bottom exclusive: {7, 5, 8, 6} is a single pixel.
        ScreenRect area;
        bool hdr;
    };
    // An area that lies only partly on the output is left to GDI as a whole; the path does not
    // deliver the part it could read.
    const HdrCropCase cases[] = {
        {"the whole output", {0, 0, 8, 6}, true},           {"a window inside", {2, 1, 7, 4}, true},
        {"a window in a corner", {7, 5, 8, 6}, true},       {"partly beyond the output", {5, 3, 10, 6}, false},
        {"on a monitor left of it", {-6, 0, -1, 4}, false},
    };
    for (const HdrCropCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake::FakeDesktopDuplication duplication;
        duplication.output = {{}, true, {0, 0, 8, 6}};
        duplication.sdrWhiteNits = 240.0;
        duplication.frames.push_back(newHdrImage(8, 6));
        fake::FakeEventLog log;
        // setEnabled is not called, so this also relies on the path being enabled from the start.
        HdrCapturePath path(duplication, log);
        const int width = c.area.right - c.area.left;
        const int height = c.area.bottom - c.area.top;
        // Filled with 0xAA so that the check for 0 in the fourth byte proves that it was written.
        std::vector<std::uint8_t> picture(static_cast<std::size_t>(width * height * 4), 0xAA);
        ASSERT_EQ(path.grab(c.area, [&] { return picture.data(); }), c.hdr);
        if (!c.hdr) {
            EXPECT_EQ(log.lines(), std::vector<std::string>{
                                       "Capture: the screen through GDI: the area reaches beyond the primary display"});
            continue;
        }
        // The same image is built a second time as the reference, and each pixel is looked up in
        // it by its place on the desktop.
        const std::vector<std::uint16_t> desktop = hdrDesktopImage(8, 6);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
                // For the window {2, 1, 7, 4} and x = 1, y = 2, the source starts at (3 * 8 + 3) *
                // 4 = 108 and the target at (0 * 5 + 1) * 4 = 4.
                const std::size_t from = (static_cast<std::size_t>(c.area.top + y) * 8 + c.area.left + x) * 4;
                const std::size_t to = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;  // bottom-up rows
                // The expected value comes from the program's own conversion functions, so this
                // test is about which pixel and channel goes where, not about the colour curve.
                const auto mapped = [&](std::size_t channel) {
                    return ScRgbToSrgb8(HalfToDouble(desktop[from + channel]), 240.0);
                };
                // The picture stores blue first while the desktop image stores red first, hence
                // channels 2, 1, 0.
                EXPECT_EQ(picture[to + 0], mapped(2));
                EXPECT_EQ(picture[to + 1], mapped(1));
                EXPECT_EQ(picture[to + 2], mapped(0));
                EXPECT_EQ(picture[to + 3], 0);
            }
    }
}

TEST(HdrCapturePath, AWhiteLevelOutsideTheSliderIsTakenAtItsNearestEndAndNoMemoryIsGdis) {
    struct WhiteCase {
        double reported;
        const char* line;
    };
    // The white level is held between 80 and 480 nits: 0 and -5 are taken as 80, 4000 as 480, and
    // 200 stays as it is. An odd report therefore still gives an HDR grab and does not send it to
    // GDI.
    const WhiteCase cases[] = {
        {0.0, "Capture: the screen through HDR desktop duplication, SDR white at 80 nits"},
        {-5.0, "Capture: the screen through HDR desktop duplication, SDR white at 80 nits"},
        {200.0, "Capture: the screen through HDR desktop duplication, SDR white at 200 nits"},
        {4000.0, "Capture: the screen through HDR desktop duplication, SDR white at 480 nits"},
    };
    for (const WhiteCase& c : cases) {
        SCOPED_TRACE(c.reported);
        fake::FakeDesktopDuplication duplication;
        duplication.sdrWhiteNits = c.reported;
        duplication.frames.push_back(newHdrImage());
        fake::FakeEventLog log;
        HdrCapturePath path(duplication, log);
        std::vector<std::uint8_t> picture(4 * 3 * 4);
        EXPECT_TRUE(path.grab({0, 0, 4, 3}, [&] { return picture.data(); }));
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    }

    // The second half: the image is there, but the callback has no memory to give. The grab must
    // return false with its own reason and still end the duplication it started.
    fake::FakeDesktopDuplication duplication;
    duplication.frames.push_back(newHdrImage());
    fake::FakeEventLog log;
    HdrCapturePath path(duplication, log);
    EXPECT_FALSE(path.grab({0, 0, 4, 3}, [] { return static_cast<std::uint8_t*>(nullptr); }));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Capture: the screen through GDI: no memory for the picture"});
    EXPECT_EQ(duplication.stops, 1);
}

}  // namespace
}  // namespace pixmerle
