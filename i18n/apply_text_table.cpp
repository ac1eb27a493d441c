/*
 * Writes one language's texts and positions from the text table into the controls of the given
 * forms. Each form's control tree is first indexed by name, then the rows are applied in table
 * order, and those whose form or control wasn't found are handed back. The order matters, because
 * a row can place a control by a neighbour's current position and width, so rows that change the
 * neighbour have to come earlier.
 */
#include "i18n/apply_text_table.h"

#include <map>
#include <string>

#include "ui/controls.h"

namespace pixmerle::i18n {

namespace {

void collect(ui::Control& control, std::map<std::string, ui::Control*, std::less<>>& byName) {
    // emplace keeps the first control of a given name, and a parent is entered before its
    // children.
    byName.emplace(control.name(), &control);
    for (ui::Control* child : control.children()) collect(*child, byName);
}

void apply(const TextRow& row, Language language, ui::Control& control,
           const std::map<std::string, ui::Control*, std::less<>>& byName) {
    const auto lang = static_cast<std::size_t>(language);
    const std::string text(row.text[lang]);
    switch (row.property) {
        case Prop::Left: control.setLeft(row.number[lang]); break;
        case Prop::Width: control.setWidth(row.number[lang]); break;
        case Prop::Caption: control.setCaption(text); break;
        case Prop::Hint: control.setHint(text); break;
        case Prop::Item:
            if (control.kind() == ui::Kind::ComboBox) {
                // Rewriting an entry must never change the setting the list holds.
                auto& list = static_cast<ui::ComboBox&>(control);
                const int selected = list.itemIndex();
                list.setItem(row.index, text);
                list.setItemIndex(selected);
            }
            break;
        case Prop::GlyphMargin:
            // A row aimed at something other than a button is passed over without being reported.
            if (auto* button = dynamic_cast<ui::Button*>(&control)) button->setGlyphMargin(row.number[lang]);
            break;
        case Prop::FollowRightOf:
            // The text column holds the neighbour's name here, so it may differ by language. An
            // unknown name leaves the control where it is.
            if (const auto it = byName.find(row.text[lang]); it != byName.end())
                control.setLeft(it->second->left() + it->second->width());
            break;
        case Prop::MenuCaption:
        case Prop::Filter:
        case Prop::BoxText:
        case Prop::ScreenText: break;
    }
}

}  // namespace

std::vector<const TextRow*> ApplyTextTable(Language language, std::span<ui::Control* const> forms) {
    std::vector<const TextRow*> missing;
    // The language value indexes the rows' columns, so any other number has to stop here; the
    // empty result then looks the same as full success.
    if (language != Language::English && language != Language::Russian) return missing;
    std::map<std::string_view, std::map<std::string, ui::Control*, std::less<>>> controls;
    for (ui::Control* form : forms)
        if (form != nullptr) collect(*form, controls[form->name()]);
    for (const TextRow& row : TextTable()) {
        if (!AppliesToControl(row)) continue;
        const auto form = controls.find(row.form);
        if (form == controls.end()) {
            missing.push_back(&row);
            continue;
        }
        const auto control = form->second.find(row.control);
        if (control == form->second.end()) {
            missing.push_back(&row);
            continue;
        }
        apply(row, language, *control->second, form->second);
    }
    return missing;
}

}  // namespace pixmerle::i18n
