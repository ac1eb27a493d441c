#pragma once
// The keys the poll tick reads, as the tick sees them: down now, or pressed since the tick
// before. Key events tell of a tap that came and went between two ticks, which a read of the
// key's state at the tick misses; every event of a key the program does not read is dropped
// at once.
#include <array>

#include "platform/keyboard.h"

namespace pixmerle {

class KeyWatch : public Keyboard {
public:
    // Presses of one key beyond this many, not yet seen by a tick, are not counted.
    static constexpr unsigned MaxWaitingPresses = 16;

    explicit KeyWatch(Keyboard& keyboard) : keyboard_(keyboard) {}

    // A key went down or up. `windowKeys`: the main window is active, so its letters count.
    // True when the tick should run: a key the program reads went down.
    bool keyEvent(int virtualKey, bool down, bool windowKeys);

    // A key as the tick reads it: down now or pressed since the last tick, and whether that is
    // a new press. A key read down from its state is this tick's: its event, when it comes
    // after, is no new press.
    struct Read {
        bool down = false;
        // Its event came since the last tick, or it reads down while its events still say up
        // (its own event is queued): also when it read down at the tick before.
        bool newPress = false;
    };
    Read read(int virtualKey);
    // Down at this moment, or pressed since the last tick.
    bool isDown(int virtualKey) override { return read(virtualKey).down; }
    // Pressed since the last tick, as the events tell.
    [[nodiscard]] bool pressedSinceTick(int virtualKey) const;
    // A tick has read the keys: one press of each is used up (a second tap waits for the next).
    void ticked();
    // A key the program reads is down, or a press of one waits for its tick.
    [[nodiscard]] bool anyDown(bool windowKeys);
    [[nodiscard]] bool pressesWaiting() const;

private:
    struct Watched {
        int key;
        bool windowKey;         // read only while the main window is active
        bool held = false;      // down, as the events tell: the system repeats a held key's "down"
        unsigned presses = 0;   // presses no tick has seen yet
        bool seenDown = false;  // this tick read it down from the key's state
    };
    Watched* find(int virtualKey);
    [[nodiscard]] const Watched* find(int virtualKey) const;

    Keyboard& keyboard_;
    std::array<Watched, 8> keys_{{{vk::PrintScreen, false},
                                  {vk::Shift, false},
                                  {vk::Control, false},
                                  {vk::Alt, false},
                                  {vk::C, true},
                                  {vk::Q, true},
                                  {vk::S, true},
                                  {vk::V, true}}};
};

}  // namespace pixmerle
