/*
 * Owns the pinned forms and lets them go in two steps: a closed pin only starts PinTimer, and a
 * later tick destroys it. Both ways to pin end in the overload that takes a ready buffer.
 */
#include "app/pin_board.h"

#include <algorithm>
#include <new>
#include <utility>

namespace pixmerle {

PinBoard::PinBoard(Platform& platform, ui::Form& owner, InterfaceLanguage language)
    : PinTimer(owner, "PinTimer", LetGoMs, false), platform_(platform), language_(std::move(language)) {
    PinTimer.onTimer = [this] { PinTimerTimer(); };
}

bool PinBoard::Pin(const PictureView& picture, ScreenPoint origin) {
    if (picture.empty()) return false;
    PictureBuffer copy;
    try {
        copy = PictureBuffer::copyOf(picture);
    } catch (const std::bad_alloc&) {
        return noMemory();
    }
    return Pin(std::move(copy), origin);
}

bool PinBoard::noMemory() {
    platform_.log.write("Pin skipped: not enough memory for its copy of the picture");
    platform_.dialogs.beep();
    return false;
}

bool PinBoard::Pin(PictureBuffer picture, ScreenPoint origin) {
    if (picture.empty()) return false;
    try {
        pins_.push_back(std::make_unique<PinForm>(platform_, std::move(picture), origin, language_));
    } catch (const std::bad_alloc&) {
        return noMemory();
    }
    // The form lives on the heap, so this reference holds even if onOpened makes pins_ grow.
    PinForm& pin = *pins_.back();
    pin.onCopy = [this](const PictureView& pinned) {
        if (onCopy) onCopy(pinned);
    };
    pin.onSave = [this](PinForm& saved) {
        if (onSave) onSave(saved);
    };
    // Destroying the form here would delete it while its own callback is still running.
    pin.onGone = [this](PinForm&) { PinTimer.setEnabled(true); };
    if (onOpened) onOpened(pin);
    pin.show();
    return true;
}

void PinBoard::CloseAll() {
    for (const auto& pin : pins_) pin->close();
    PinTimerTimer();
}

void PinBoard::PinTimerTimer() {
    // Leaving pins move out of pins_ before onClosing runs, so its handlers no longer find them
    // there. With A open, B closed and C closed but busy, B goes, A and C keep their order, and
    // the timer stays on for C.
    std::vector<std::unique_ptr<PinForm>> goNow;
    for (auto& pin : pins_)
        if (pin->gone() && !pin->busy()) goNow.push_back(std::move(pin));
    std::erase(pins_, nullptr);
    for (const auto& pin : goNow)
        if (onClosing) onClosing(*pin);
    goNow.clear();  // the copies of the picture go with their forms
    PinTimer.setEnabled(std::any_of(pins_.begin(), pins_.end(), [](const auto& pin) { return pin->gone(); }));
}

}  // namespace pixmerle
