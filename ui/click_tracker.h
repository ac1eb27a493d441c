#pragma once
// Which left-button releases are clicks, as the framework counts them: a release on the control
// that the last single press went down on. A double-click is one click and one double-click:
// the release of its second press (the system's double-click message) is no second click.
namespace pixmerle::ui {

class ClickTracker {
public:
    void press(const void* control, bool doubleClick) { pressed_ = doubleClick ? nullptr : control; }
    // True when this release completes a click on `control`.
    [[nodiscard]] bool release(const void* control) {
        const bool click = control != nullptr && pressed_ == control;
        pressed_ = nullptr;
        return click;
    }

private:
    const void* pressed_ = nullptr;
};

}  // namespace pixmerle::ui
