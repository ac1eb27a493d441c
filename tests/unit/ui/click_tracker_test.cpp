// Which left-button releases on a container are clicks (the About banner opens its link on one).
#include "ui/click_tracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace pixmerle {
namespace {

enum class Mouse { Down, DoubleClick, Up };
struct Step {
    Mouse message;
    int control;  // which of two controls
};

// Runs the steps in order through one fresh tracker and counts the clicks completed on control
// `on`. The tracker compares addresses only, so two array elements can stand for controls.
int Clicks(const std::vector<Step>& steps, int on) {
    const int controls[2] = {0, 1};
    ui::ClickTracker tracker;
    int clicks = 0;
    for (const Step& s : steps) {
        const void* control = &controls[s.control];
        if (s.message == Mouse::Up) {
            // release() must come first in the condition: it clears the remembered press even when
            // the release is on the other control.
            if (tracker.release(control) && s.control == on) ++clicks;
        } else {
            tracker.press(control, s.message == Mouse::DoubleClick);
        }
    }
    return clicks;
}

TEST(ClickTracker, ADoubleClickIsOneClick) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks;
    };
    using enum Mouse;
    // In the double-click row Down stores control 0, Up matches it (1 click), DoubleClick stores
    // null, and the last Up matches nothing, so the count stays 1.
    const Case cases[] = {
        {"single click", {{Down, 0}, {Up, 0}}, 1},
        {"double-click: down, up, double-click, up", {{Down, 0}, {Up, 0}, {DoubleClick, 0}, {Up, 0}}, 1},
        {"two double-clicks",
         {{Down, 0}, {Up, 0}, {DoubleClick, 0}, {Up, 0}, {Down, 0}, {Up, 0}, {DoubleClick, 0}, {Up, 0}},
         2},
        {"pressed elsewhere, released here", {{Down, 1}, {Up, 0}}, 0},
        {"a release without a press", {{Up, 0}}, 0},
        {"a second release", {{Down, 0}, {Up, 0}, {Up, 0}}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Clicks(c.steps, 0), c.clicks) << c.name;
}

}  // namespace
}  // namespace pixmerle
