#include "inscription/placement.h"

namespace pixmerle {

TextOrigin InscriptionOrigin(int place, int pictureWidth, int pictureHeight, int textWidth, int textHeight,
                             int offsetX, int offsetY) {
    const int right = pictureWidth - offsetX - textWidth;
    const int bottom = pictureHeight - offsetY - textHeight;
    const int centreX = pictureWidth / 2 - textWidth / 2;
    switch (place) {
        case 1: return {right, offsetY};
        case 2: return {offsetX, bottom};
        case 3: return {right, bottom};
        case 4: return {centreX, offsetY};
        case 5: return {centreX, bottom};
        case 6: return {centreX, pictureHeight / 2 - textHeight / 2};
        default: return {offsetX, offsetY};
    }
}

std::optional<OffsetControlsState> OffsetControlsFor(int place) {
    if (place < 0 || place >= PlaceCount) return std::nullopt;
    if (place <= 3) return OffsetControlsState{true, true, true};
    if (place <= 5) return OffsetControlsState{true, false, true};
    return OffsetControlsState{false, false, false};
}

SpinResult SpinStep(int value, bool up) {
    if (up) {
        if (value >= OffsetMax) return {OffsetMax, true};
        return {value + 1, false};
    }
    if (value <= OffsetMin) return {OffsetMin, true};
    return {value - 1, false};
}

}  // namespace pixmerle
