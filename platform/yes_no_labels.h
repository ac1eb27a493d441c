#pragma once
// Which dialogs get the interface language's Yes and No: every Yes/No box that is activated
// while one of the program's Yes/No boxes is open, each relabelled once (a nested box, or a
// box that a tick opens meanwhile, never uses up another box's relabelling).
#include <utility>

namespace pixmerle {

template <typename Text>
class YesNoLabels {
public:
    // A Yes/No box of the program opens with these texts; true for the first one open (the
    // activation hook is then set).
    bool open(Text yes, Text no) {
        yes_ = std::move(yes);
        no_ = std::move(no);
        return depth_++ == 0;
    }
    // It closed; true when the last one is closed (the hook then goes).
    bool close() { return depth_ > 0 && --depth_ == 0; }
    [[nodiscard]] bool active() const { return depth_ > 0; }
    // On a dialog's activation: whether it gets yes() and no(): a dialog with Yes and No that
    // does not show them yet; no other dialog, and no box relabelled already.
    [[nodiscard]] bool relabels(bool hasYesAndNo, const Text& yesShown) const {
        return active() && hasYesAndNo && yesShown != yes_;
    }
    [[nodiscard]] const Text& yes() const { return yes_; }
    [[nodiscard]] const Text& no() const { return no_; }

private:
    Text yes_;
    Text no_;
    int depth_ = 0;
};

}  // namespace pixmerle
