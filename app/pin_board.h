#pragma once
// The pictures pinned on the screen: each pin is a window of its own with its own copy, made on
// request and let go once closed, so a closed pin's memory comes back.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "capture/pin_form.h"
#include "core/language.h"
#include "platform/platform.h"
#include "ui/form.h"

namespace pixmerle {

class PinBoard {
public:
    // How soon a closed pin's window and picture go (never inside its own message).
    static constexpr unsigned LetGoMs = 50;

    // The timer runs on `owner`'s window.
    PinBoard(Platform& platform, ui::Form& owner, InterfaceLanguage language);

    // A new pin: its form is made and handed to onOpened (its window), then shown. False when
    // there is nothing to pin, or no memory for its copy (logged and beeped).
    bool Pin(const PictureView& picture, ScreenPoint origin);
    // The same with the pin's copy already made (the last capture read back): no second copy.
    bool Pin(PictureBuffer picture, ScreenPoint origin);
    // Every pin closed and let go (quit, log-off); one whose menu or dialog is open goes after.
    void CloseAll();
    // The pins alive, closed ones not yet let go included, oldest first.
    [[nodiscard]] std::size_t count() const { return pins_.size(); }
    [[nodiscard]] PinForm& pin(std::size_t index) const { return *pins_.at(index); }
    // Lets the closed pins go that are not busy; the timer stops when none is left.
    void PinTimerTimer();

    std::function<void(ui::Form&)> onOpened;         // a pin's form was made: its window
    std::function<void(ui::Form&)> onClosing;        // a pin's form goes now: its window first
    std::function<void(const PictureView&)> onCopy;  // a pin's Copy
    std::function<void(PinForm&)> onSave;            // a pin's Save

    ui::Timer PinTimer;  // lets closed pins go; on only while one waits

private:
    // Logged and beeped; false.
    bool noMemory();

    Platform& platform_;
    InterfaceLanguage language_;
    std::vector<std::unique_ptr<PinForm>> pins_;
};

}  // namespace pixmerle
