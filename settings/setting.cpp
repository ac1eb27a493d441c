/*
 * Moves each setting between its stored form and the control, variable or rule that holds it.
 * KindOf derives the kind from the type of the place, and LoadSetting decodes the registry value
 * as that kind before handing it over. ValueToSave goes the other way and gives the value to
 * write, leaving the write itself to its caller. The two switches over the place types must stay
 * in step, or a value saved one way will not load back.
 */
#include "settings/setting.h"

#include <algorithm>

#include "core/parse_integer.h"

namespace pixmerle {

namespace {

// Applied on both load and save: 0x01FF8000 becomes 0xFF8000 either way.
constexpr std::int32_t RgbMask = 0xFFFFFF;

// Joins several lambdas into one visitor, so std::visit picks the branch by the type held.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The pointers refer into `rows`, which must outlive the result and not be resized meanwhile. Rows
// with equal positions keep their listed order.
std::vector<const Setting*> ordered(const SettingRows& rows, int Setting::*position) {
    std::vector<const Setting*> order;
    order.reserve(rows.size());
    for (const Setting& row : rows) order.push_back(&row);
    std::stable_sort(order.begin(), order.end(),
                     [position](const Setting* a, const Setting* b) { return a->*position < b->*position; });
    return order;
}

}  // namespace

// The exact overloads win over the `const auto&` one, so a new place type added to the variant
// counts as Integer here unless it gets its own line.
SettingKind KindOf(const Setting& setting) {
    return std::visit(Overloaded{
                          [](ui::CheckBox*) { return SettingKind::Flag; },
                          [](ui::RadioButton*) { return SettingKind::Flag; },
                          [](bool*) { return SettingKind::Flag; },
                          [](ui::Edit*) { return SettingKind::Text; },
                          [](std::string*) { return SettingKind::Text; },
                          [](const RuledValue& r) { return r.kind; },
                          [](const auto&) { return SettingKind::Integer; },
                      },
                      setting.place);
}

void LoadSetting(const Setting& setting, const std::optional<RegistryValue>& value) {
    std::optional<StoredSetting> stored;
    if (value) stored = DecodeSetting(KindOf(setting), *value);
    // A rule is called even when nothing usable was stored, so it can choose its own fallback; the
    // other places return early below.
    if (const auto* ruled = std::get_if<RuledValue>(&setting.place)) {
        ruled->load(stored);
        return;
    }
    if (!stored) return;
    // std::get throws on the wrong alternative; this holds because DecodeSetting gives a string
    // only for Text, which KindOf must report for the places that call `text`.
    const auto number = [&stored] { return std::get<std::int32_t>(*stored); };
    const auto text = [&stored] { return std::get<std::string>(*stored); };
    std::visit(Overloaded{
                   [&](ui::CheckBox* box) { box->setChecked(number() != 0); },
                   [&](ui::RadioButton* option) { option->setChecked(number() != 0); },
                   [&](ui::ComboBox* list) { list->setItemIndex(number()); },
                   [&](ui::Edit* edit) { edit->setText(text()); },
                   [&](ui::TrackBar* bar) { bar->setPosition(number()); },
                   [&](int* variable) { *variable = number(); },
                   [&](std::string* variable) { *variable = text(); },
                   [&](bool* flag) { *flag = number() != 0; },
                   [&](ColorSwatch c) { c.swatch->setColor(number() & RgbMask); },
                   [&](NumberField n) { n.edit->setText(std::to_string(number())); },
                   [&](const RuledValue&) {},
               },
               setting.place);
}

SettingToWrite ValueToSave(const Setting& setting) {
    // Negative numbers survive the round trip: -1 is written as 0xFFFFFFFF and DecodeSetting reads
    // it back as -1.
    const auto dword = [](auto v) -> SettingToWrite { return static_cast<std::uint32_t>(v); };
    return std::visit(Overloaded{
                          [&](ui::CheckBox* box) { return dword(box->checked() ? 1 : 0); },
                          [&](ui::RadioButton* option) { return dword(option->checked() ? 1 : 0); },
                          [&](ui::ComboBox* list) { return dword(list->itemIndex()); },
                          [&](ui::Edit* edit) -> SettingToWrite { return edit->text(); },
                          [&](ui::TrackBar* bar) { return dword(bar->position()); },
                          [&](int* variable) { return dword(*variable); },
                          [&](std::string* variable) -> SettingToWrite { return *variable; },
                          [&](bool* flag) { return dword(*flag ? 1 : 0); },
                          [&](ColorSwatch c) { return dword(c.swatch->color() & RgbMask); },
                          [&](NumberField n) -> SettingToWrite {
                              const auto value = ParseInteger(n.edit->text());
                              if (!value) return NotAnInteger{n.edit->text()};
                              return dword(*value);
                          },
                          [&](const RuledValue& r) {
                              // The type that `save` returns decides what is written, not `kind`;
                              // if they disagree, the next load decodes to none.
                              return std::visit(Overloaded{
                                                    [&](std::int32_t v) { return dword(v); },
                                                    [](const std::string& v) -> SettingToWrite { return v; },
                                                },
                                                r.save());
                          },
                      },
                      setting.place);
}

std::vector<const Setting*> InLoadOrder(const SettingRows& rows) { return ordered(rows, &Setting::loadPosition); }
std::vector<const Setting*> InSaveOrder(const SettingRows& rows) { return ordered(rows, &Setting::savePosition); }

}  // namespace pixmerle
