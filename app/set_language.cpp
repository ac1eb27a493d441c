// The main window's language switch: applies the text table to the three windows.
#include <array>

#include "app/main_form.h"
#include "capture/selection_form.h"
#include "capture/viewer_form.h"
#include "i18n/apply_text_table.h"
#include "i18n/text_table.h"

namespace pixmerle {

void TForm2::SetLanguage() {
    const std::array<ui::Control*, 3> forms{this, viewer_, selection_};
    // Rows whose control is missing are skipped; the unit tests name them.
    // A list without a selection applies no language: the windows keep their texts.
    if (const auto chosen = mainSettings.chosenLanguage()) i18n::ApplyTextTable(*chosen, forms);
    const Language language = interfaceLanguage();
    const auto button = [language](int part) {
        return std::string(i18n::TableText("TForm2", "BoxButtons", i18n::Prop::BoxText, language, part));
    };
    platform_.dialogs.setYesNoTexts(button(0), button(1));
}

}  // namespace pixmerle
