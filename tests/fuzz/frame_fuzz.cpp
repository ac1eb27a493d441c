// The selection frame under any sequence of pointer moves, presses, releases, resets and
// window sizes: a shown frame always lies inside the window with a non-negative size.
#include <string>

#include "capture/frame_geometry.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using pixmerle::Frame;
using pixmerle::FrameGeometry;

// The window as the geometry was last told of it.
struct Window {
    int width;
    int height;
};

std::string Describe(const FrameGeometry& g, Window w) {
    const Frame& f = g.frame();
    return std::to_string(f.left) + "," + std::to_string(f.top) + " " + std::to_string(f.width) + "x" +
           std::to_string(f.height) + " in " + std::to_string(w.width) + "x" + std::to_string(w.height);
}

void CheckInside(const FrameGeometry& g, Window w) {
    const Frame& f = g.frame();
    if (!f.visible) return;
    const bool inside = f.width >= 0 && f.height >= 0 && f.left >= 0 && f.top >= 0 &&
                        static_cast<long long>(f.left) + f.width <= w.width &&
                        static_cast<long long>(f.top) + f.height <= w.height;
    pixmerle::fuzz::Require(inside, "frame leaves the window", Describe(g, w));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pixmerle::fuzz::Input in(data, size);
    const auto side = [&in] { return 1 + in.u16() % 4000; };
    Window w{side(), side()};
    FrameGeometry g(w.width, w.height);
    while (!in.done()) {
        const std::uint8_t op = in.byte();
        // Points reach somewhat beyond the window: a second monitor, a drag past the edge.
        const int x = static_cast<int>(in.u16() % (w.width + 129)) - 64;
        const int y = static_cast<int>(in.u16() % (w.height + 129)) - 64;
        switch (op % 8) {
            case 0:
            case 1:
            case 2: g.move(x, y); break;
            case 3:
            case 4: g.press(x, y); break;
            case 5: g.release(); break;
            case 6: g.reset(); break;
            default:
                w = {1 + (x + 64) % 4000, 1 + (y + 64) % 4000};
                g.setWindowSize(w.width, w.height);
                break;
        }
        CheckInside(g, w);
    }
    return 0;
}
