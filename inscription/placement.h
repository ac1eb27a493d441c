#pragma once
// Where the inscription goes on a picture, and the rules of the placement panel's controls.
#include <optional>

namespace pixmerle {

inline constexpr int PlaceCount = 7;

struct TextOrigin {
    int x = 0;
    int y = 0;
    bool operator==(const TextOrigin&) const = default;
};

// Top-left corner of the text cell for place 0..6 (see the place list). Each halved operand
// is divided on its own, truncating toward zero; nothing is clamped. A place outside 0..6
// stamps where place 0 does.
[[nodiscard]] TextOrigin InscriptionOrigin(int place, int pictureWidth, int pictureHeight, int textWidth,
                                           int textHeight, int offsetX, int offsetY);

// Which offset controls a place uses; none for a place outside 0..6 (the list has no selection).
struct OffsetControlsState {
    bool heading = false;
    bool horizontal = false;
    bool vertical = false;
    bool operator==(const OffsetControlsState&) const = default;
};
[[nodiscard]] std::optional<OffsetControlsState> OffsetControlsFor(int place);

// The spin buttons: one step of an offset display.
inline constexpr int OffsetMin = 0;
inline constexpr int OffsetMax = 150;
inline constexpr unsigned SpinFirstDelay = 500;  // ms before the first repeat
inline constexpr unsigned SpinRepeatDelay = 40;  // ms between later repeats

struct SpinResult {
    int value = 0;
    bool beep = false;  // the step hit a limit
    bool operator==(const SpinResult&) const = default;
};
// Minus checks only the lower limit, plus only the upper one: a stored 500 steps down to 499.
[[nodiscard]] SpinResult SpinStep(int value, bool up);

// The held spin button (the repeat direction).
enum class SpinDirection { None = 0, HorizontalDown = 1, VerticalDown = 2, HorizontalUp = 3, VerticalUp = 4 };

}  // namespace pixmerle
