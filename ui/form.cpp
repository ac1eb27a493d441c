/*
 * Keeps the state of a window and its timers and passes changes on: properties through notify,
 * timer changes and requests through the observer when it is a FormObserver; without one they are
 * dropped.
 */
#include "ui/form.h"

#include <algorithm>

namespace pixmerle::ui {

Timer::Timer(Form& owner, std::string name, unsigned interval, bool enabled)
    : owner_(owner), name_(std::move(name)), interval_(interval), enabled_(enabled) {
    // The form keeps a plain pointer that Timer never takes back, so the timer must live as long
    // as the list is used.
    owner_.timers_.push_back(this);
}

void Timer::setInterval(unsigned interval) {
    if (interval == interval_) return;
    interval_ = interval;
    owner_.timerChanged(*this);
}

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    owner_.timerChanged(*this);
}

void Timer::tick() {
    if (enabled_ && onTimer) onTimer();
}

Form::Form(std::string name, std::string caption, Bounds bounds)
    : Control(Kind::Form, nullptr, std::move(name), bounds) {
    setVisible(false);
    setCaption(std::move(caption));
}

void Form::setStayOnTop(bool stayOnTop) {
    if (stayOnTop == stayOnTop_) return;
    stayOnTop_ = stayOnTop;
    notify(Property::Style);
}

void Form::timerChanged(Timer& timer) {
    if (auto* o = dynamic_cast<FormObserver*>(observer())) o->timerChanged(timer);
}

void Form::request(Request request) {
    if (auto* o = dynamic_cast<FormObserver*>(observer())) o->request(*this, request);
}

void Form::setBorderless(bool borderless) {
    if (borderless == borderless_) return;
    borderless_ = borderless;
    notify(Property::Style);
}

void Form::repaint() { request(Request::Repaint); }

void Form::bringToFront() { request(Request::BringToFront); }
void Form::flashApplication() { request(Request::FlashApplication); }

void Form::moveByCaption(Control& control) {
    moved_ = &control;
    request(Request::MoveByCaption);
}

void Form::setFocus(Control& control) {
    // Stored first, because the request carries only the form and its kind; the control is read
    // from focusedControl().
    focused_ = &control;
    request(Request::Focus);
}

void Form::close() {
    if (closed_) return;
    if (onCloseQuery && !onCloseQuery()) return;
    setVisible(false);
    if (onClose) onClose();
    if (mainWindow_) {
        // Set before the request, so a close() called while the window is being destroyed returns
        // at once.
        closed_ = true;
        request(Request::Destroy);
    }
}

}  // namespace pixmerle::ui
