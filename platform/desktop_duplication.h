#pragma once
// The primary display's output as desktop duplication gives it: over DXGI on Windows, a fake in
// the tests. Each step that fails says why in the system's words, for the log.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace pixmerle {

// What the output says of itself; `failure` is empty when it could be asked.
struct DuplicatedOutput {
    std::string failure;
    bool hdr = false;    // its colour space is HDR10 (BT.2020 primaries, PQ curve)
    ScreenRect desktop;  // where it lies on the desktop, in physical pixels
};

// A started duplication, or why it did not start.
struct DuplicationStart {
    std::string failure;
    double sdrWhiteNits = 80.0;  // the level SDR white is shown at
};

// A desktop image in R, G, B, A half floats (linear scRGB), top row first.
struct HalfFloatImage {
    const std::uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t rowBytes = 0;
};

enum class FrameOutcome {
    NewImage,    // the desktop image was updated and is now `image()`
    NoNewImage,  // a frame of the pointer alone: the image is what it was
    Timeout,     // nothing new within the wait
    AccessLost,  // a desktop switch, a mode change, a full-screen program: start again
    Failed,
};

class DesktopDuplication {
public:
    virtual ~DesktopDuplication() = default;
    [[nodiscard]] virtual DuplicatedOutput describe() = 0;
    // Starts duplicating the output in half floats and reads its SDR white level.
    [[nodiscard]] virtual DuplicationStart start() = 0;
    // Waits up to `timeoutMs` for the next frame; `failure` names a failed one.
    [[nodiscard]] virtual FrameOutcome acquire(int timeoutMs, std::string& failure) = 0;
    // The image of the last frame that had one since `start`; no pixels before that.
    [[nodiscard]] virtual HalfFloatImage image() = 0;
    // Ends what `start` made, refused or not, and lets the image go.
    virtual void stop() = 0;
};

}  // namespace pixmerle
