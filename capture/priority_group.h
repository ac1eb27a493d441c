#pragma once
// The " System priority settings: " group and the priority it asks for.
#include <optional>

#include "platform/process.h"
#include "settings/setting.h"
#include "ui/controls.h"

namespace pixmerle {

class PriorityGroup {
public:
    explicit PriorityGroup(ui::Control* page);

    ui::Panel GroupBox4;           // the group frame
    ui::CheckBox CheckBox18;       // "Priority change enabled"
    ui::Label Label14;             // "Priority class:"
    ui::ComboBox ComboBox9;        // High, Normal, Idle
    ui::RadioButton RadioButton4;  // "Change a priority at creation of a screenshot"
    ui::RadioButton RadioButton5;  // "Fixed priority"

    // The level of the selected class; none without a selection.
    [[nodiscard]] std::optional<PriorityLevel> selectedLevel() const;
    [[nodiscard]] bool changesAtCapture() const { return CheckBox18.checked() && RadioButton4.checked(); }
    [[nodiscard]] bool fixedPriority() const { return CheckBox18.checked() && RadioButton5.checked(); }
    // The label, the list and both options follow "Priority change enabled".
    void UpdateEnabled();

    // Wires the group's clicks: each applies the priority the page now asks for.
    void connect(Process& process);
    // The priority the page asks for, applied at once: the fixed one, else normal.
    void PriorityChange();
    // A capture's key is down: the chosen class when the priority changes at capture.
    void RaiseForCapture();
    // Normal again after a capture.
    void RestoreCapturePriority();
    // The stored settings this group holds (settings/setting.h).
    [[nodiscard]] SettingRows settingRows();

private:
    Process* process_ = nullptr;
};

}  // namespace pixmerle
