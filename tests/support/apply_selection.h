#pragma once
// Draws a frame on the open selection window with the pointer and applies it, as a user does.
#include <tuple>

#include "capture/selection_form.h"
#include "tests/support/fake/fake_platform.h"

namespace pixmerle::testing {

inline void ApplySelection(fake::FakePlatform& fakes, TForm3& selection, int x0, int y0, int x1, int y1) {
    for (const auto& [message, x, y] :
         {std::tuple{wm::MouseMove, x0, y0}, {wm::LeftDown, x0, y0}, {wm::MouseMove, x1, y1}, {wm::LeftUp, x1, y1}}) {
        fakes.screen.cursor = {x, y};
        selection.AppMessage(message);
    }
    selection.CreateScreenshot();
}

}  // namespace pixmerle::testing
