/*
 * Supplies the wording of the failed-save report and sorts a caught exception by its dynamic type
 * and the kind of save into a path, a system code and the unexpected flag.
 */
#include "output/save_error_report.h"

#include <new>

#include "i18n/text_table.h"
#include "output/save_error.h"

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

FailedSave FailedSaveFrom(const std::exception& error, const std::string& path, SaveKind kind) {
    const auto* saveError = dynamic_cast<const SaveError*>(&error);
    const bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&error) != nullptr;
    FailedSave failure{path, 0, saveError == nullptr && !outOfMemory};
    // Tested first, so an unqueued job reports out of memory even when its error is a SaveError.
    if (kind == SaveKind::Unqueued || outOfMemory) {
        failure.systemError = system_error::NotEnoughMemory;
    } else if (saveError != nullptr) {
        failure.systemError = saveError->systemError();
        // This may be empty; SaveErrorDetail then gives the system message alone.
        if (kind == SaveKind::Autosave) failure.path = saveError->path();
    }
    return failure;
}

}  // namespace pixmerle
