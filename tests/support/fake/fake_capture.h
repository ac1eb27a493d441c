#pragma once
// Fakes of the clock, the file queries and the `current screenshot`.
#include <filesystem>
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
    LocalTime time{2004, 10, 30, 14, 5, 9, 0};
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
};

// The screen and the foreground window are pictures a test sets.
class FakeCurrentScreenshot : public CurrentScreenshot {
public:
    FakeCurrentScreenshot();
    bool grabScreen() override;
    bool grabForegroundWindow() override;
    void assign(const PictureView& picture) override { current = PictureBuffer::copyOf(picture); }
    [[nodiscard]] PictureView view() const override { return current.view(); }
    void release() override {
        current = {};
        ++releases;
    }

    PictureBuffer screen;                     // what grabScreen copies
    std::optional<PictureBuffer> foreground;  // none: no foreground window
    PictureBuffer current;
    int screenGrabs = 0;
    int windowGrabs = 0;
    int releases = 0;
};

// A small 24-bit picture whose every pixel differs, for checking what was copied.
PictureBuffer MakeTestPicture(int width, int height, int seed = 0);

}  // namespace pixmerle::fake
