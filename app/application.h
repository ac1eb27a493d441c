#pragma once
// Start-up: the three windows, created once in this order and kept until exit; the pins come
// and go.
#include <functional>
#include <memory>

#include "app/main_form.h"
#include "capture/selection_form.h"
#include "capture/viewer_form.h"

namespace pixmerle {

class Application {
public:
    explicit Application(Platform& platform);
    // Told of each window right after it is made, before its creation handler runs (a pin's
    // too, made while the program runs).
    std::function<void(ui::Form&)> onFormCreated;
    // Told of a window that goes while the program runs (a closed pin), right before it goes.
    std::function<void(ui::Form&)> onFormDestroyed;
    // False for a second instance: its command line went to the first and it must end.
    bool start(WindowId applicationWindow);

    [[nodiscard]] TForm2& mainForm() { return *form2_; }
    [[nodiscard]] TForm1* viewer() { return form1_.get(); }
    [[nodiscard]] TForm3* selection() { return form3_.get(); }

private:
    Platform& platform_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm3> form3_;
};

}  // namespace pixmerle
