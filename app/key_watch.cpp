#include "app/key_watch.h"

#include <algorithm>
#include <utility>

namespace pixmerle {

KeyWatch::Watched* KeyWatch::find(int virtualKey) {
    return const_cast<Watched*>(std::as_const(*this).find(virtualKey));
}

const KeyWatch::Watched* KeyWatch::find(int virtualKey) const {
    const auto found =
        std::find_if(keys_.begin(), keys_.end(), [virtualKey](const Watched& w) { return w.key == virtualKey; });
    return found == keys_.end() ? nullptr : &*found;
}

bool KeyWatch::keyEvent(int virtualKey, bool down, bool windowKeys) {
    Watched* watched = find(virtualKey);
    if (watched == nullptr || (watched->windowKey && !windowKeys)) return false;
    if (!down) {
        watched->held = false;
        return false;
    }
    const bool press = !watched->held;
    watched->held = true;
    if (press && watched->presses < MaxWaitingPresses) ++watched->presses;
    return true;
}

KeyWatch::Read KeyWatch::read(int virtualKey) {
    Watched* watched = find(virtualKey);
    if (watched != nullptr && watched->presses > 0) return {true, true};
    const bool down = keyboard_.isDown(virtualKey);
    if (watched == nullptr || !down) return {down, false};
    watched->seenDown = true;
    return {true, !watched->held};
}

bool KeyWatch::pressedSinceTick(int virtualKey) const {
    const Watched* watched = find(virtualKey);
    return watched != nullptr && watched->presses > 0;
}

void KeyWatch::ticked() {
    for (Watched& w : keys_) {
        if (w.presses > 0) --w.presses;
        // The key's state runs ahead of its events. A press this tick read down is not counted
        // again when its event comes after. One that went down after the tick's read is not
        // this tick's: its event, queued behind those of earlier taps, counts when it comes.
        // A release the events never told (the key let go in an elevated program's window)
        // must not hide the next press.
        w.held = w.held ? keyboard_.isDown(w.key) : w.seenDown;
        w.seenDown = false;
    }
}

bool KeyWatch::anyDown(bool windowKeys) {
    return std::any_of(keys_.begin(), keys_.end(), [this, windowKeys](const Watched& w) {
        return (!w.windowKey || windowKeys) && (w.presses > 0 || keyboard_.isDown(w.key));
    });
}

bool KeyWatch::pressesWaiting() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Watched& w) { return w.presses > 0; });
}

}  // namespace pixmerle
