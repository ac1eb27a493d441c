#pragma once
// Puts the controls of the three windows into a language: the control rows of the text table.
#include <span>
#include <vector>

#include "core/language.h"
#include "i18n/text_table.h"

namespace pixmerle::ui {
class Control;
}

namespace pixmerle::i18n {

// Applies the column of `language` to the forms, each found by its name. Returns the control
// rows whose control does not exist.
std::vector<const TextRow*> ApplyTextTable(Language language, std::span<ui::Control* const> forms);

}  // namespace pixmerle::i18n
