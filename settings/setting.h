#pragma once
// A stored setting is one row: its name, its places in the load and save orders, and where its
// value lives, which gives its kind and its default (the state the group builds it with). Each
// group lists the rows of the values it holds; the load, the save and the tests read them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "settings/settings_store.h"
#include "ui/controls.h"

namespace pixmerle {

// Where a value lives. Controls and variables hold it as it is stored; the structs carry a rule.
struct ColorSwatch {  // a colour of 24 bits: stray high bits would read as system colours
    ui::Control* swatch;
};
struct NumberField {  // an integer shown as decimal text
    ui::Edit* edit;
};
// A value with a rule of its own: `load` gets the decoded value, or none when the value is
// missing or not of the kind; `save` gives what is written.
struct RuledValue {
    SettingKind kind;
    std::function<void(const std::optional<StoredSetting>&)> load;
    std::function<StoredSetting()> save;
};
using SettingPlace = std::variant<ui::CheckBox*, ui::RadioButton*, ui::ComboBox*, ui::Edit*, ui::TrackBar*, int*,
                                  std::string*, bool*, ColorSwatch, NumberField, RuledValue>;

struct Setting {
    const char* name;
    int loadPosition;  // 1-based place in the load order
    int savePosition;  // 1-based place in the save order
    SettingPlace place;
};
using SettingRows = std::vector<Setting>;

// Check boxes, radio buttons and bools are flags; edits and strings texts; the rest integers.
[[nodiscard]] SettingKind KindOf(const Setting& setting);

// The stored value (none: missing) reaches its place; one not of the row's kind is skipped and
// the place keeps its state.
void LoadSetting(const Setting& setting, const std::optional<RegistryValue>& value);

// What the save writes: a DWORD or a text; a number field that holds no integer gives its text.
struct NotAnInteger {
    std::string text;
    bool operator==(const NotAnInteger&) const = default;
};
using SettingToWrite = std::variant<std::uint32_t, std::string, NotAnInteger>;
[[nodiscard]] SettingToWrite ValueToSave(const Setting& setting);

// The rows by their load or save positions.
[[nodiscard]] std::vector<const Setting*> InLoadOrder(const SettingRows& rows);
[[nodiscard]] std::vector<const Setting*> InSaveOrder(const SettingRows& rows);

}  // namespace pixmerle
