#pragma once
// Every interface text of both languages as data: one row per control property, in the order
// they are applied, then the texts that menus, message boxes and dialogs are composed of when
// they show, the removal tool's included. Controls are found by component name, so the table
// does not depend on which group class holds a control.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/language.h"

namespace pixmerle::i18n {

enum class Prop {
    Left,
    Width,
    Caption,
    Hint,
    Item,  // one entry of a list, by index
    GlyphMargin,
    FollowRightOf,  // left edge = the named control's left + width
    // Not controls of the model: read when the menu or dialog is composed.
    MenuCaption,
    Filter,
    BoxText,     // a part of a message box, by index
    ScreenText,  // drawn by a window itself over its picture
};

struct TextRow {
    std::string_view form;     // "TForm2", "TForm1", "TForm3", "PixmerlePin" (a pin), or "pixwipe" (the removal tool)
    std::string_view control;  // component name; the form's own name for the window itself
    Prop property;
    int index;                             // list entry for Prop::Item, part for Prop::BoxText
    std::array<std::string_view, 2> text;  // by language; a control name for FollowRightOf
    std::array<int, 2> number;             // by language, for Left, Width, GlyphMargin
};

[[nodiscard]] std::span<const TextRow> TextTable();

// True for rows that SetLanguage applies to a control; false for menus and dialogs.
[[nodiscard]] bool AppliesToControl(const TextRow& row);

// The text of one row for a language (anything but Russian reads English); empty when
// the table has no such row.
[[nodiscard]] std::string_view TableText(std::string_view form, std::string_view control, Prop property,
                                         Language language, int index = 0);

// A list's entries in a language: the Item rows of its control, by index.
[[nodiscard]] std::vector<std::string> TableItems(std::string_view form, std::string_view control, Language language);

// The open dialog's filter for WAVE files.
[[nodiscard]] std::string_view WaveFileFilter(Language language);

// The language that an item index of the language list stands for: none for an index other
// than 0 or 1 (a stored value out of range leaves the list without a selection).
[[nodiscard]] std::optional<Language> LanguageOfIndex(int index);
[[nodiscard]] constexpr int IndexOf(Language language) { return static_cast<int>(language); }

}  // namespace pixmerle::i18n
