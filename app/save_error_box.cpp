// The save-error report: one box at a time, the failures that came while it was open joined in
// the next one.
#include <string>
#include <utility>
#include <vector>

#include "app/capture_pipeline.h"
#include "capture/viewer_form.h"
#include "i18n/text_table.h"

namespace pixmerle {

std::string CapturePipeline::reportText(const std::vector<SaveReport>& reports) {
    const auto part = [language = language()](int index) {
        return std::string(i18n::TableText("TForm2", "SaveErrorKept", i18n::Prop::BoxText, language, index));
    };
    const SaveReport& newest = reports.back();
    std::string text = SaveErrorText(language());
    const std::string detail =
        SaveErrorDetail(newest.failure.path, platform_.system.errorMessage(newest.failure.systemError, language()));
    if (!detail.empty()) text += "\r" + detail;
    if (!newest.keptAt.empty())
        text += "\r" + part(0) + newest.keptAt;
    else if (newest.autosaved)
        text += "\r" + part(1) + std::to_string(unsavedInMemory());
    if (reports.size() > 1) {
        text += "\r" + part(2) + std::to_string(reports.size() - 1);
        if (!autosaveWriter_->recoveryFolder().empty()) text += part(3) + autosaveWriter_->recoveryFolder();
    }
    return text;
}

void CapturePipeline::ErrorSaveToFile(const FailedSave& failure, const std::string& keptAt, bool autosaved) {
    if (reportOpen_) {
        reportsWaiting_.push_back({failure, keptAt, autosaved});
        return;
    }
    // The box runs a message loop, and with it the poll tick: a failure that comes meanwhile
    // waits for this box, then all those of that time are told in one.
    reportOpen_ = true;
    for (std::vector<SaveReport> reports{{failure, keptAt, autosaved}}; !reports.empty();
         reports = std::exchange(reportsWaiting_, {}))
        platform_.dialogs.messageBox(reportText(reports), SaveErrorCaption(language()), MessageIcon::Error,
                                     MessageButtons::Ok);
    reportOpen_ = false;
    if (viewer_ != nullptr && viewer_->visible()) return;
    if (!groups_.autosave.enabled()) return;
    // The capture is kept where Save (Ctrl + S) can put it elsewhere; a failed manual save
    // finds it on show already.
    if (!window_.previewInFront()) window_.showPreview();
}

}  // namespace pixmerle
