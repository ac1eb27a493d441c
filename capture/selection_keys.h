#pragma once
// Enter and Esc of the selection window. On Windows the window opened by a polled key may stay
// inactive (the foreground lock), and the key state is the whole keyboard's; so a key acts while
// the window is active, and also before it has ever been active since it opened, but only once
// it went down after the opening: keys held from before (the Enter that confirmed something in
// another program) do not act until they are pressed again.
#include "platform/keyboard.h"

namespace pixmerle {

class SelectionKeys {
public:
    struct Pressed {
        bool apply = false;   // Enter
        bool cancel = false;  // Esc
    };
    // At every opening, with the window shown and whether it has the foreground.
    void opened(Keyboard& keyboard, bool active);
    // At every key tick while the window is open.
    Pressed read(Keyboard& keyboard, bool active);
    // A press that was spent on something else (ending a text): the key acts again only once
    // it has been let go and pressed anew.
    void spend(const Pressed& pressed);

private:
    bool enterHeld_ = false;  // down since before the opening, not released yet
    bool escHeld_ = false;
    bool beenActive_ = false;  // the window has had the foreground since it opened
};

}  // namespace pixmerle
