/*
 * Computes where the text goes on a picture, which offset controls a place uses, and what one spin
 * step does to an offset. The functions keep no state and touch no control, so their results
 * depend on the arguments alone. They share one numbering of places: 0 to 3 are the corners, 4 and
 * 5 the top and bottom centre, 6 the middle.
 */
#include "inscription/placement.h"

#include <algorithm>
#include <limits>

namespace pixmerle {

namespace {

// Stored offsets may be anything a DWORD holds: work in 64 bits, give back what an int can hold.
int clampToInt(long long value) {
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// For an 800 by 600 picture, a 200 by 20 text and offsets of 15, place 3 gives x = 800 - 15 - 200
// = 585 and y = 600 - 15 - 20 = 565. A text larger than the picture can give a negative origin.
TextOrigin InscriptionOrigin(int place, int pictureWidth, int pictureHeight, int textWidth, int textHeight, int offsetX,
                             int offsetY) {
    // Widened before the subtraction; a very large negative offset would overflow an int.
    const long long right = static_cast<long long>(pictureWidth) - offsetX - textWidth;
    const long long bottom = static_cast<long long>(pictureHeight) - offsetY - textHeight;
    // Halving each operand matters for odd sizes: 100 and 51 give 50 - 25 = 25, while halving the
    // difference would give 24.
    const long long centreX = pictureWidth / 2 - textWidth / 2;
    const long long centreY = pictureHeight / 2 - textHeight / 2;
    switch (place) {
        case 1: return {clampToInt(right), offsetY};
        case 2: return {offsetX, clampToInt(bottom)};
        case 3: return {clampToInt(right), clampToInt(bottom)};
        case 4: return {clampToInt(centreX), offsetY};
        case 5: return {clampToInt(centreX), clampToInt(bottom)};
        case 6: return {clampToInt(centreX), clampToInt(centreY)};
        default: return {offsetX, offsetY};
    }
}

// A centred axis ignores its offset, so places 4 and 5 keep only the vertical controls and place 6
// keeps none.
std::optional<OffsetControlsState> OffsetControlsFor(int place) {
    if (place < 0 || place >= PlaceCount) return std::nullopt;
    if (place <= 3) return OffsetControlsState{true, true, true};
    if (place <= 5) return OffsetControlsState{true, false, true};
    return OffsetControlsState{false, false, false};
}

// Going up, 149 becomes 150 silently, and 150 stays with a beep. A stored 500 drops straight to
// 150 on a step up.
SpinResult SpinStep(int value, bool up) {
    if (up) {
        if (value >= OffsetMax) return {OffsetMax, true};
        return {value + 1, false};
    }
    if (value <= OffsetMin) return {OffsetMin, true};
    return {value - 1, false};
}

}  // namespace pixmerle
