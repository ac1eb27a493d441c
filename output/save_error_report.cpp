#include "output/save_error_report.h"

#include "i18n/text_table.h"

namespace pixmerle {

std::string SaveErrorCaption(Language language) {
    return std::string(i18n::TableText("TForm2", "SaveError", i18n::Prop::BoxText, language, 0));
}

std::string SaveErrorText(Language language) {
    return std::string(i18n::TableText("TForm2", "SaveError", i18n::Prop::BoxText, language, 1));
}

std::string SaveErrorDetail(const std::string& path, const std::string& systemMessage) {
    if (path.empty() || systemMessage.empty()) return path + systemMessage;
    return path + ": " + systemMessage;
}

}  // namespace pixmerle
