/*
 * Turns the group's check box, options and list into a process priority, either at once or for as
 * long as a capture holds it. `connect` has to run before `initialize`, because applying a
 * priority goes through `process_`. RaiseForCapture and RestoreCapturePriority share the count
 * `raised_`, and a CapturePriority ties the two together, so the group must outlive each one that
 * still holds it.
 */
#include "capture/priority_group.h"

#include <initializer_list>

namespace pixmerle {

PriorityGroup::PriorityGroup(ui::Control* page)
    : GroupBox4(page, "GroupBox4", {4, 152, 499, 65}, " System priority settings: ", ui::Kind::GroupBox),
      CheckBox18(&GroupBox4, "CheckBox18", {12, 18, 137, 17}, "Priority change enabled", true),
      Label14(&GroupBox4, "Label14", {272, 20, 61, 13}, "Priority class:", false),
      ComboBox9(&GroupBox4, "ComboBox9", {340, 16, 145, 19}, {"High", "Normal", "Idle"}, 0),
      RadioButton4(&GroupBox4, "RadioButton4", {12, 40, 250, 17}, "Change a priority at creation of a screenshot",
                   true),
      RadioButton5(&GroupBox4, "RadioButton5", {272, 40, 200, 17}, "Fixed priority") {
    // Disabled in the design although the box is checked; start-up applies the rule.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label14, &ComboBox9, &RadioButton4, &RadioButton5})
        c->setEnabled(false);
}

void PriorityGroup::UpdateEnabled() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label14, &ComboBox9, &RadioButton4, &RadioButton5})
        c->setEnabled(CheckBox18.checked());
}

void PriorityGroup::initialize() {
    // Only RadioButton4 is among the stored settings, so RadioButton5 is derived from it here,
    // before the priority is applied.
    if (!RadioButton4.checked()) RadioButton5.setChecked(true);
    UpdateEnabled();
    PriorityChange();
}

std::optional<PriorityLevel> PriorityGroup::selectedLevel() const {
    // The cases follow the order of the list's items in the constructor; change both together.
    switch (ComboBox9.itemIndex()) {
        case 0: return PriorityLevel::High;
        case 1: return PriorityLevel::Normal;
        case 2: return PriorityLevel::Idle;
        default: return std::nullopt;
    }
}

void PriorityGroup::connect(Process& process) {
    process_ = &process;
    CheckBox18.onClick = [this] {
        UpdateEnabled();
        PriorityChange();
    };
    RadioButton4.onClick = [this] { PriorityChange(); };
    RadioButton5.onClick = [this] { PriorityChange(); };
    ComboBox9.onChange = [this] { PriorityChange(); };
}

void PriorityGroup::PriorityChange() {
    if (fixedPriority()) {
        // No selection applies nothing.
        if (const auto level = selectedLevel()) process_->setPriority(*level);
        return;
    }
    // Off or at capture: normal until the next capture raises it.
    process_->setPriority(PriorityLevel::Normal);
}

CapturePriority PriorityGroup::RaiseForCapture() {
    if (changesAtCapture()) {
        if (const auto level = selectedLevel()) process_->setPriority(*level);
    }
    // Counted even when nothing was raised, since the returned object's end takes one off
    // regardless.
    ++raised_;
    return CapturePriority(*this);
}

// Normal again once no capture holds the raised priority: a save under way keeps it.
void PriorityGroup::RestoreCapturePriority() {
    // With two holds the first end leaves 1 and changes nothing; the second reaches 0 and goes on.
    if (--raised_ > 0) return;
    // Checked again because the page may have changed meanwhile: a fixed priority chosen during
    // the capture is left alone.
    if (changesAtCapture()) process_->setPriority(PriorityLevel::Normal);
}

CapturePriority& CapturePriority::operator=(CapturePriority&& other) noexcept {
    if (this != &other) {
        // Gives up the old hold before taking the other's. If both belong to one group, the other
        // is already counted, so the count stays above 0 and the priority does not drop in
        // between.
        end();
        group_ = std::exchange(other.group_, nullptr);
    }
    return *this;
}

void CapturePriority::end() {
    // The pointer is cleared as it is read, so a hold ends once, and a moved-from object ends
    // nothing.
    if (group_ != nullptr) std::exchange(group_, nullptr)->RestoreCapturePriority();
}

SettingRows PriorityGroup::settingRows() {
    // name, load position, save position, where the value lives
    return {
        {"PriorityChange", 33, 32, &CheckBox18},
        {"PriorityClass", 34, 33, &ComboBox9},
        {"PriorityAutoChange", 36, 34, &RadioButton4},
    };
}

}  // namespace pixmerle
