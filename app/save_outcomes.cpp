// The steps after a save: the outcomes the writer hands back (the post-save action, the notice,
// the sound, or the failed capture and its report), and the writers' end.
#include <string>
#include <utility>

#include "app/capture_pipeline.h"
#include "core/product.h"
#include "i18n/text_table.h"
#include "output/post_save.h"

namespace pixmerle {

void CapturePipeline::FinishAutosaves() {
    if (clipboardWriter_->takeRefusals() > 0) platform_.dialogs.beep();
    if (!autosaveWriter_->hasFinished()) return;
    // A report's box runs the poll tick, which may come here again: each outcome is taken once.
    for (AutosaveOutcome& outcome : autosaveWriter_->takeFinished()) finishOutcome(outcome);
}

void CapturePipeline::finishOutcome(AutosaveOutcome& outcome) {
    // The capture's raised priority ends with its save.
    SaveUnderWay save;
    if (!savesUnderWay_.empty()) {
        save = std::move(savesUnderWay_.front());
        savesUnderWay_.pop_front();
    }
    AutosaveJob& job = outcome.job;
    if (job.manual) {
        const bool stillOnShow = save.savedOnShow != nullptr && save.savedOnShow == capture_.view().bits;
        if (outcome.path.empty()) {
            logFailedSave(outcome);
            ErrorSaveToFile(outcome.failure);
            return;
        }
        ExecuteAfterSave(outcome.path);
        // Saved: the window closes, unless a newer capture came on show meanwhile.
        if (stillOnShow) window_.form.close();
        return;
    }
    if (!outcome.path.empty()) {
        ExecuteAfterSave(outcome.path);
        if (save.notice.value_or(captureNotice_)) NoticeCapture(outcome.path);
        if (!job.numberError.empty()) {
            // The framework's general report: the conversion's own message, nothing else; the
            // capture stays on show.
            putOnShow(std::move(job.capture), false);
            platform_.dialogs.messageBox(job.numberError + ".", product::Name, MessageIcon::Error, MessageButtons::Ok);
            return;
        }
        // The sound tells of a capture that was saved, never of one that failed.
        if (groups_.sound.afterCapture()) groups_.sound.Sound();
        keepForPin(job.capture);
        return;
    }
    // Not advanced for a failed save, unless a later capture has taken a number since.
    groups_.autosave.giveNumberBack(job.advancedNumber, job.settings.number);
    logFailedSave(outcome);
    putOnShow(std::move(job.capture), outcome.keptAt.empty());
    ErrorSaveToFile(outcome.failure, outcome.keptAt, true);
}

void CapturePipeline::logFailedSave(const AutosaveOutcome& outcome) {
    const std::string message = platform_.system.errorMessage(outcome.failure.systemError, Language::English);
    log().write("Autosave failed: " + SaveErrorDetail(outcome.failure.path, message));
    if (!outcome.keptAt.empty())
        log().write("Unsaved capture kept as " + outcome.keptAt);
    else
        log().write("Unsaved capture could not be kept on disk: it waits on the preview page");
}

void CapturePipeline::FinishWriters() {
    clipboardWriter_->finish();
    autosaveWriter_->finish();
    // Nobody is asked now: the failures are logged, their captures are in the recovery folder.
    for (const AutosaveOutcome& outcome : autosaveWriter_->takeFinished())
        if (outcome.path.empty()) logFailedSave(outcome);
    savesUnderWay_.clear();
    if (const std::size_t lost = unsavedInMemory(); lost > 0)
        log().write("Unsaved captures that could not be kept on disk are lost at the end: " + std::to_string(lost));
}

void CapturePipeline::ExecuteAfterSave(const std::string& path) {
    const std::optional<int> action = groups_.main.postSaveAction();
    if (!action) return;
    const auto request = PostSaveRequest(*action, path, platform_.system.systemDirectory());
    // A folder part that is empty would open whatever the shell takes for "nothing".
    if (!request || request->file.empty()) return;
    platform_.shell.execute(applicationWindow_, *request);
}

// Asked for (by the request, or the tray menu's check) before it comes here.
void CapturePipeline::NoticeCapture(const std::string& path) {
    if (!groups_.main.showsTrayIcon()) return;
    const std::string title(i18n::TableText("TForm2", "CaptureNotice", i18n::Prop::BoxText, language()));
    const std::size_t cut = path.find_last_of("\\/:");
    trayIcon_.balloon(title, cut == std::string::npos ? path : path.substr(cut + 1), path);
}

}  // namespace pixmerle
