// Which rectangle Alt + Print Screen takes of the foreground window.
#include <gtest/gtest.h>

#include "tests/support/fake/fake_window_frames.h"

namespace pixmerle {
namespace {

TEST(ForegroundCaptureRect, TheVisibleFrameWhereTheSystemGivesOneElseTheOuterRectangle) {
    struct Case {
        const char* name;
        WindowId window;
        std::optional<ScreenRect> visible;
        std::optional<ScreenRect> outer;
        std::optional<ScreenRect> taken;
    };
    const Case cases[] = {
        // Windows 10/11 at 100 %: 7 invisible pixels left, right and below; none above.
        {"invisible resize borders", 1, ScreenRect{107, 50, 507, 350}, ScreenRect{100, 50, 514, 357},
         ScreenRect{107, 50, 507, 350}},
        // A maximised window's outer rectangle reaches past its monitor (onto the next one).
        {"maximised", 1, ScreenRect{0, 0, 1280, 984}, ScreenRect{-8, -8, 1288, 992}, ScreenRect{0, 0, 1280, 984}},
        {"on a monitor at negative coordinates", 1, ScreenRect{-1000, -700, -600, -400},
         ScreenRect{-1007, -700, -593, -393}, ScreenRect{-1000, -700, -600, -400}},
        {"no desktop composition: the outer rectangle", 1, std::nullopt, ScreenRect{100, 50, 514, 357},
         ScreenRect{100, 50, 514, 357}},
        {"an empty visible frame: the outer rectangle", 1, ScreenRect{100, 50, 100, 50}, ScreenRect{100, 50, 514, 357},
         ScreenRect{100, 50, 514, 357}},
        {"no foreground window", 0, ScreenRect{0, 0, 10, 10}, ScreenRect{0, 0, 10, 10}, std::nullopt},
        {"gone meanwhile", 1, std::nullopt, std::nullopt, std::nullopt},
        {"an empty outer rectangle", 1, std::nullopt, ScreenRect{5, 5, 5, 9}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::FakeWindowFrames frames;
        frames.window = c.window;
        frames.visible = c.visible;
        frames.outer = c.outer;
        EXPECT_EQ(ForegroundCaptureRect(frames), c.taken);
    }
}

}  // namespace
}  // namespace pixmerle
