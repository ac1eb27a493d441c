#pragma once
// Fakes of the clock, the file queries and the grabber.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/picture_buffer.h"
#include "platform/capture.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace pixmerle::fake {

class FakeClock : public Clock {
public:
    LocalTime now() override { return time; }
    std::uint64_t milliseconds() override { return ms; }
    LocalTime time{2004, 10, 30, 14, 5, 9, 0};
    std::uint64_t ms = 1'000'000;
};

// Program paths ("C:\Shots\a.bmp") live under `root`, a real folder the test owns:
// backslashes become folders, so the writers' files can be read back. Without a root
// nothing exists and nothing is created.
class FakeFiles : public Files {
public:
    bool fileExists(const std::string& path) override;
    bool directoryExists(const std::string& path) override;
    void createDirectory(const std::string& path) override;
    std::filesystem::path nativePath(const std::string& path) override;

    std::filesystem::path root;
    std::vector<std::string> created;  // every createDirectory call
    // Files that appear only after the existence test (another program writes them then):
    // fileExists does not see them, and the first test of one creates it with the given bytes.
    std::map<std::string, std::string> appearing;
};

// Captures held in buffers; the screen and the foreground window are pictures a test sets.
class FakeGrabber : public Grabber {
public:
    FakeGrabber();
    Capture grabScreen() override;
    Capture grabForegroundWindow() override;
    Capture adopt(PictureBuffer picture) override;
    std::unique_ptr<ParkedPicture> park(const PictureView& picture) override;
    void setHdrCapture(bool on) override { hdrCapture = on; }

    PictureBuffer screen;                     // what grabScreen copies
    std::optional<PictureBuffer> foreground;  // none: no foreground window
    ScreenPoint foregroundAt;                 // its top-left on the screen
    int screenGrabs = 0;
    int windowGrabs = 0;
    int adopted = 0;
    bool refuseAdopt = false;  // no memory for a picture made elsewhere
    bool hdrCapture = true;    // as the platform starts
};

// A capture of a copy of `picture`, as the fake grabber makes them.
Capture MakeCapture(const PictureView& picture);

// A small 24-bit picture whose every pixel differs, for checking what was copied.
PictureBuffer MakeTestPicture(int width, int height, int seed = 0);

// Same size, depth and pixel bytes.
bool SamePicture(const PictureView& a, const PictureView& b);

}  // namespace pixmerle::fake
