#pragma once
// The " System priority settings: " group and the priority it asks for.
#include <optional>
#include <utility>

#include "platform/process.h"
#include "settings/setting.h"
#include "ui/controls.h"

namespace pixmerle {

class PriorityGroup;

// A capture's raised priority: normal again when the capture ends, whichever way, as this
// goes out of scope or is replaced. Moved along with a capture that outlives the key's tick
// (the selection window's).
class CapturePriority {
public:
    CapturePriority() = default;
    explicit CapturePriority(PriorityGroup& group) : group_(&group) {}
    CapturePriority(CapturePriority&& other) noexcept : group_(std::exchange(other.group_, nullptr)) {}
    CapturePriority& operator=(CapturePriority&& other) noexcept;
    CapturePriority(const CapturePriority&) = delete;
    CapturePriority& operator=(const CapturePriority&) = delete;
    ~CapturePriority() { end(); }

private:
    void end();
    PriorityGroup* group_ = nullptr;
};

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
    // After the stored settings are loaded: "Fixed priority" unless the change at capture is
    // chosen, the enabling, and the fixed priority applied.
    void initialize();

    // Wires the group's clicks: each applies the priority the page now asks for.
    void connect(Process& process);
    // The priority the page asks for, applied at once: the fixed one, else normal.
    void PriorityChange();
    // A capture's key is down: the chosen class when the priority changes at capture, until
    // the returned capture priority ends.
    [[nodiscard]] CapturePriority RaiseForCapture();
    // The stored settings this group holds (settings/setting.h).
    [[nodiscard]] SettingRows settingRows();

private:
    friend class CapturePriority;
    // Normal again after a capture.
    void RestoreCapturePriority();
    Process* process_ = nullptr;
    int raised_ = 0;  // captures (and their saves) that hold the raised priority
};

}  // namespace pixmerle
