#pragma once
// The interface texts of both languages as data: one row per control property, in the
// order they are applied. Controls are found by component name, so the table does not
// depend on which group class holds a control.
#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace pixmerle::ui {
class Control;
}

namespace pixmerle::i18n {

inline constexpr int English = 0;
inline constexpr int Russian = 1;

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
    std::string_view form;     // "TForm2", "TForm1" or "TForm3"
    std::string_view control;  // component name; the form's own name for the window itself
    Prop property;
    int index;                             // list entry for Prop::Item
    std::array<std::string_view, 2> text;  // by language; a control name for FollowRightOf
    std::array<int, 2> number;             // by language, for Left, Width, GlyphMargin
};

[[nodiscard]] std::span<const TextRow> TextTable();

// True for rows that SetLanguage applies to a control; false for menus and dialogs.
[[nodiscard]] bool AppliesToControl(const TextRow& row);

// The text of one row for a language (anything but Russian reads English); empty when
// the table has no such row.
[[nodiscard]] std::string_view TableText(std::string_view form, std::string_view control, Prop property, int language,
                                         int index = 0);

// The open dialog's filter for WAVE files.
[[nodiscard]] std::string_view WaveFileFilter(int language);

// Applies the column of `language` (0 or 1; anything else changes nothing) to the forms,
// each found by its name. Returns the control rows whose control does not exist.
std::vector<const TextRow*> ApplyTextTable(int language, std::span<ui::Control* const> forms);

}  // namespace pixmerle::i18n
