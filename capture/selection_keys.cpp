#include "capture/selection_keys.h"

namespace pixmerle {

void SelectionKeys::opened(Keyboard& keyboard, bool active) {
    enterHeld_ = keyboard.isDown(vk::Return);
    escHeld_ = keyboard.isDown(vk::Escape);
    beenActive_ = active;
}

SelectionKeys::Pressed SelectionKeys::read(Keyboard& keyboard, bool active) {
    beenActive_ = beenActive_ || active;
    const bool enter = keyboard.isDown(vk::Return);
    const bool esc = keyboard.isDown(vk::Escape);
    enterHeld_ = enterHeld_ && enter;
    escHeld_ = escHeld_ && esc;
    // Once the window has had the foreground, keys typed while another window has it are not ours.
    if (!active && beenActive_) return {};
    return {enter && !enterHeld_, esc && !escHeld_};
}

void SelectionKeys::spend(const Pressed& pressed) {
    enterHeld_ = enterHeld_ || pressed.apply;
    escHeld_ = escHeld_ || pressed.cancel;
}

}  // namespace pixmerle
