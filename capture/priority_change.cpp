// PriorityChange: the priority the settings page asks for, applied at once.
#include "app/main_form.h"

namespace pixmerle {

void TForm2::PriorityChange() {
    if (priority.fixedPriority()) {
        // No selection applies nothing.
        if (const auto level = priority.selectedLevel()) platform_.process.setPriority(*level);
        return;
    }
    // Off or at capture: normal until the next capture raises it.
    platform_.process.setPriority(PriorityLevel::Normal);
}

}  // namespace pixmerle
