#pragma once
// Start-up: the three windows, created once in this order and kept until exit.
#include <functional>
#include <memory>

#include "app/main_form.h"
#include "capture/selection_form.h"
#include "capture/viewer_form.h"

namespace pixmerle {

class Application {
public:
    explicit Application(Platform& platform);
    // Told of each window right after it is made, before its creation handler runs.
    std::function<void(ui::Form&)> onFormCreated;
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
