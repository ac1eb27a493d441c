#pragma once
// The selection window's own keys besides Enter and Esc (capture/selection_keys.h): the arrows nudge the frame, one key
// turns the loupe on and off.
#include <optional>

#include "capture/frame_geometry.h"

namespace pixmerle {

namespace vk {
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int M = 77;
}  // namespace vk

// The key that shows or hides the loupe ("M" for magnifier).
inline constexpr int LoupeKey = vk::M;

// Arrows move the frame; with Ctrl they move its right or bottom side instead.
struct Nudge {
    int dx = 0;
    int dy = 0;
    bool resize = false;
    bool operator==(const Nudge&) const = default;
};

// One pixel, or with Shift ten pixels times the DPI scale (the single step stays one pixel:
// it is there to hit an exact pixel). Nothing for other keys.
[[nodiscard]] std::optional<Nudge> NudgeForKey(int virtualKey, bool shift, bool ctrl, int dpi);

// The frame after the nudge: it never leaves the window, and a resize never makes it smaller
// than 2 x 2 (a moved side stops at the limit rather than refusing the key).
[[nodiscard]] Frame ApplyNudge(const Frame& frame, const Nudge& nudge, int windowWidth, int windowHeight);

}  // namespace pixmerle
