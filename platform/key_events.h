#pragma once
// Key presses and releases as they happen, also while another program has the focus: the
// system queues each one, so a tap that comes and goes between two reads of the keys' state
// is still told. Neither a hot key nor a hook: nothing is taken from, or changed for, any
// other program.
#include <functional>

namespace pixmerle {

class KeyEvents {
public:
    using Handler = std::function<void(int virtualKey, bool down)>;
    virtual ~KeyEvents() = default;
    // From now on every key event goes to `handler`, on this thread, from its message loop.
    // False when the system refuses: no event will come.
    virtual bool start(Handler handler) = 0;
};

}  // namespace pixmerle
