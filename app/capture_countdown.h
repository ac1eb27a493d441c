#pragma once
// A delayed capture waits here: one request, one timer. The icon's tip tells the seconds left;
// Esc or the icon's menu cancels it; a second request replaces it. The tip is the icon's own
// again a moment before the grab, so nothing of the countdown is in the picture.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "capture/capture_request.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "ui/form.h"

namespace pixmerle {

class CaptureCountdown {
public:
    // The timer ticks this often: how soon Esc is seen.
    static constexpr unsigned TickMs = 50;
    // The countdown is hidden this long before the grab, for the screen to show it gone.
    static constexpr std::uint64_t HiddenBeforeGrabMs = 150;
    static constexpr int Over = -1;

    struct Hooks {
        std::function<void(const CaptureRequest&)> take;  // the request at its end, its delay 0
        // The seconds left to show (the icon's tip); 0: hidden, just before the grab; Over: the
        // countdown ended or was cancelled.
        std::function<void(int seconds)> show;
    };
    CaptureCountdown(ui::Form& owner, Clock& clock, Keyboard& keyboard, Hooks hooks);

    // Counts `request.delayMs` down from now, replacing a countdown under way.
    void start(const CaptureRequest& request);
    void cancel();
    [[nodiscard]] bool running() const { return waiting_.has_value(); }
    // What the timer does each time: Esc, the seconds shown, the grab at the end.
    void DelayTimerTimer();

    ui::Timer DelayTimer;  // the countdown's one timer, on while a request waits

private:
    void showSeconds(int seconds);

    Clock& clock_;
    Keyboard& keyboard_;
    Hooks hooks_;
    std::optional<CaptureRequest> waiting_;
    std::uint64_t dueAt_ = 0;  // Clock::milliseconds of the grab
    int shown_ = Over;         // the seconds on show
};

}  // namespace pixmerle
