/*
 * Holds one delayed request and lets a repeating timer move it towards its grab. Each tick looks
 * at Esc first, then at the time left, and passes changes of the shown number to the show hook.
 * The due time is absolute, so late ticks don't add up.
 */
#include "app/capture_countdown.h"

#include <utility>

namespace pixmerle {

CaptureCountdown::CaptureCountdown(ui::Form& owner, Clock& clock, Keyboard& keyboard, Hooks hooks)
    : DelayTimer(owner, "DelayTimer", TickMs, false), clock_(clock), keyboard_(keyboard), hooks_(std::move(hooks)) {
    DelayTimer.onTimer = [this] { DelayTimerTimer(); };
}

void CaptureCountdown::start(const CaptureRequest& request) {
    waiting_ = request;
    // With the delay left in, the take hook's CapturePipeline::Take would start a new countdown
    // instead of grabbing.
    waiting_->delayMs = 0;
    dueAt_ = clock_.milliseconds() + request.delayMs;
    DelayTimer.setEnabled(true);
    DelayTimerTimer();  // the seconds show at once
}

void CaptureCountdown::cancel() {
    if (!waiting_) return;
    waiting_.reset();
    DelayTimer.setEnabled(false);
    showSeconds(Over);
}

void CaptureCountdown::DelayTimerTimer() {
    if (!waiting_) {
        DelayTimer.setEnabled(false);
        return;
    }
    if (keyboard_.isDown(vk::Escape)) {
        cancel();
        return;
    }
    const std::uint64_t now = clock_.milliseconds();
    const std::uint64_t left = now < dueAt_ ? dueAt_ - now : 0;
    if (left > HiddenBeforeGrabMs) {
        // Rounded up: 1001 ms left shows 2, 1000 ms shows 1.
        showSeconds(static_cast<int>((left + 999) / 1000));
        return;
    }
    // Hidden first; the grab comes with a later tick, once the screen has shown it gone.
    if (shown_ != 0) {
        showSeconds(0);
        return;
    }
    if (left > 0) return;
    const CaptureRequest request = *waiting_;
    // Cleared before the hook runs, so running() is already false during the grab.
    waiting_.reset();
    DelayTimer.setEnabled(false);
    hooks_.take(request);
    showSeconds(Over);
}

void CaptureCountdown::showSeconds(int seconds) {
    if (seconds == shown_) return;
    shown_ = seconds;
    if (hooks_.show) hooks_.show(seconds);
}

}  // namespace pixmerle
