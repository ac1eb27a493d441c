#pragma once
// Key events on demand: a test presses and lets go, the keyboard's state follows, and the
// listener hears each event as the system would queue it. `refuse` makes start() fail.
#include <utility>

#include "platform/key_events.h"
#include "tests/support/fake/fake_platform.h"

namespace pixmerle::fake {

class FakeKeyEvents : public KeyEvents {
public:
    explicit FakeKeyEvents(FakeKeyboard& keyboard) : keyboard_(keyboard) {}
    bool start(Handler handler) override {
        ++starts;
        if (refuse) return false;
        handler_ = std::move(handler);
        return true;
    }
    void down(int key) {
        keyboard_.down.insert(key);
        if (handler_) handler_(key, true);
    }
    void up(int key) {
        keyboard_.down.erase(key);
        if (handler_) handler_(key, false);
    }
    // Down and up again before anyone reads the keyboard.
    void tap(int key) {
        down(key);
        up(key);
    }
    bool refuse = false;
    int starts = 0;

private:
    FakeKeyboard& keyboard_;
    Handler handler_;
};

}  // namespace pixmerle::fake
