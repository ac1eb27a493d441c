// What happens to a capture: the grabs, the pipeline from the stamp to the sound, the steps after
// a save (the action, the notice), the selection's hand-off, the viewer, and the save-error report.
#include <algorithm>
#include <exception>
#include <new>
#include <utility>

#include "app/main_form.h"
#include "capture/selection_form.h"
#include "capture/viewer_form.h"
#include "i18n/text_table.h"
#include "output/autosave.h"
#include "output/naming.h"
#include "output/post_save.h"
#include "output/preview_layout.h"
#include "output/save_error.h"
#include "output/save_error_report.h"
#include "output/thread_jobs.h"

namespace pixmerle {

EventLog& TForm2::log() { return platform_.log; }

// The grabs follow the key in the same tick: their moment is the capture's.
Capture TForm2::ScreenShot() {
    if (!DisplayFound()) return {};
    const LocalTime moment = platform_.clock.now();
    Capture capture = platform_.grabber.grabScreen();
    capture.setMoment(moment);
    return capture;
}

Capture TForm2::ScreenShotActiveWindow() {
    if (!DisplayFound()) return {};
    const LocalTime moment = platform_.clock.now();
    Capture capture = platform_.grabber.grabForegroundWindow();
    capture.setMoment(moment);
    return capture;
}

void TForm2::ShowPreviewPicture() {
    const PictureView picture = capture_.view();
    Image1.setBounds(PreviewPictureBounds(picture.width, picture.height));
    Image1.pictureChanged();
}

// Ctrl+C on the preview page: through the clipboard writer like every copy; a refusal is
// answered with the signal once the writer has tried (the poll tick).
bool TForm2::CopyCaptureToClipboard() {
    const PictureView picture = capture_.view();
    if (picture.empty()) return false;
    try {
        clipboardWriter_->submit(handle(), picture, true);
    } catch (const std::exception& e) {
        log().write(std::string("Clipboard copy skipped: ") + e.what());
        return false;
    }
    return true;
}

// The copy after a capture: a copy that cannot even start costs the capture nothing.
void TForm2::copyToClipboard(const PictureView& picture) {
    try {
        clipboardWriter_->submit(handle(), picture);
    } catch (const std::bad_alloc&) {
        log().write("Clipboard copy skipped: not enough memory for the copy");
    } catch (const std::exception& e) {
        log().write(std::string("Clipboard copy skipped: ") + e.what());
    }
}

void TForm2::EmptyCurrentScreenshot() {
    capture_ = {};
    unsavedOnShow_ = false;
    Image1.pictureChanged();
}

void TForm2::ShowCaptureOnPreview() {
    TabSheet1.setTabVisible(true);
    SetPreviewLayout();
    PageControl1.setActivePageIndex(0);
    show();
    bringToFront();
    flashApplication();
}

void TForm2::CreateScreenShot(Capture capture, CapturePriority raised) {
    inscription.StampInscription(capture);
    // Before the save: a failed save keeps nothing from the clipboard, a refused clipboard
    // keeps nothing from the save.
    if (copyToClipboard_) copyToClipboard(capture.view());

    if (!autosave.enabled()) {
        // From here the capture is the one on show: the preview image, Save and the viewer use it.
        putOnShow(std::move(capture), false);
        ShowCaptureOnPreview();
        if (sound.afterCapture()) sound.Sound();
        return;
    }
    // The name is this capture's now; the next capture gets the next number at once.
    AutosaveJob job{std::move(capture), autosave.settings(mainSettings.quality()), {}, {}, {}};
    if (autosave.numbersNames()) {
        try {
            autosave.AdvanceNumber();
            job.advancedNumber = autosave.number();
        } catch (const NumberConversionError& e) {
            job.numberError = e.what();  // told once the file is written, as the number follows it
        }
    }
    try {
        autosaveWriter_->submit(std::move(job));
    } catch (const std::exception& e) {
        // No writer: the capture stays with the window, reported as a failed save.
        log().write(std::string("Autosave could not start: ") + e.what());
        autosave.giveNumberBack(job.advancedNumber, job.settings.number);
        putOnShow(std::move(job.capture), true);
        ErrorSaveToFile({job.settings.directory, system_error::NotEnoughMemory}, {}, true);
        return;
    }
    // The save keeps the capture's priority: the writer encodes at the priority chosen for it.
    savePriorities_.push_back(std::move(raised));
}

void TForm2::runWritersOn(JobExecutor& jobs) { makeWriters(&jobs); }

void TForm2::makeWriters(JobExecutor* jobs) {
    clipboardWriter_.reset();
    autosaveWriter_.reset();
    if (jobs == nullptr) {
        autosaveJobs_ = std::make_unique<ThreadJobs>();
        clipboardJobs_ = std::make_unique<ThreadJobs>();
    } else {
        autosaveJobs_.reset();
        clipboardJobs_.reset();
    }
    const std::string dataFolder = platform_.system.programDataFolder();
    std::string recovery = dataFolder.empty() ? std::string() : dataFolder + "\\Unsaved";
    autosaveWriter_ = std::make_unique<AutosaveWriter>(platform_.files, jobs != nullptr ? *jobs : *autosaveJobs_, log(),
                                                       std::move(recovery));
    clipboardWriter_ =
        std::make_unique<ClipboardWriter>(platform_.clipboard, jobs != nullptr ? *jobs : *clipboardJobs_, log());
}

void TForm2::FinishAutosaves() {
    if (clipboardWriter_->takeRefusals() > 0) platform_.dialogs.beep();
    if (!autosaveWriter_->hasFinished()) return;
    // A report's box runs the poll tick, which may come here again: each outcome is taken once.
    for (AutosaveOutcome& outcome : autosaveWriter_->takeFinished()) finishOutcome(outcome);
}

void TForm2::finishOutcome(AutosaveOutcome& outcome) {
    // The capture's raised priority ends with its save.
    CapturePriority raised;
    if (!savePriorities_.empty()) {
        raised = std::move(savePriorities_.front());
        savePriorities_.pop_front();
    }
    AutosaveJob& job = outcome.job;
    if (job.manual) {
        const bool stillOnShow = manualSaveOf_ == capture_.view().bits;
        manualSaveOf_ = nullptr;
        if (outcome.path.empty()) {
            logFailedSave(outcome);
            ErrorSaveToFile(outcome.failure);
            return;
        }
        ExecuteAfterSave(outcome.path);
        // Saved: the window closes, unless a newer capture came on show meanwhile.
        if (stillOnShow) close();
        return;
    }
    if (!outcome.path.empty()) {
        ExecuteAfterSave(outcome.path);
        NoticeCapture(outcome.path);
        if (!job.numberError.empty()) {
            // The framework's general report: the conversion's own message, nothing else; the
            // capture stays on show.
            putOnShow(std::move(job.capture), false);
            platform_.dialogs.messageBox(job.numberError + ".", ApplicationTitle, MessageIcon::Error,
                                         MessageButtons::Ok);
            return;
        }
        // The sound tells of a capture that was saved, never of one that failed.
        if (sound.afterCapture()) sound.Sound();
        return;
    }
    // Not advanced for a failed save, unless a later capture has taken a number since.
    autosave.giveNumberBack(job.advancedNumber, job.settings.number);
    logFailedSave(outcome);
    putOnShow(std::move(job.capture), outcome.keptAt.empty());
    ErrorSaveToFile(outcome.failure, outcome.keptAt, true);
}

void TForm2::logFailedSave(const AutosaveOutcome& outcome) {
    const std::string message = platform_.system.errorMessage(outcome.failure.systemError, Language::English);
    log().write("Autosave failed: " + SaveErrorDetail(outcome.failure.path, message));
    if (!outcome.keptAt.empty())
        log().write("Unsaved capture kept as " + outcome.keptAt);
    else
        log().write("Unsaved capture could not be kept on disk: it waits on the preview page");
}

void TForm2::FinishWriters() {
    clipboardWriter_->finish();
    autosaveWriter_->finish();
    // Nobody is asked now: the failures are logged, their captures are in the recovery folder.
    for (const AutosaveOutcome& outcome : autosaveWriter_->takeFinished())
        if (outcome.path.empty()) logFailedSave(outcome);
    savePriorities_.clear();
    if (const std::size_t lost = unsavedInMemory(); lost > 0)
        log().write("Unsaved captures that could not be kept on disk are lost at the end: " + std::to_string(lost));
}

void TForm2::putOnShow(Capture capture, bool onlyInMemory) {
    if (unsavedOnShow_ && !capture_.empty()) keepWaiting(std::move(capture_));
    capture_ = std::move(capture);
    unsavedOnShow_ = onlyInMemory;
    ShowPreviewPicture();
}

void TForm2::keepWaiting(Capture capture) {
    if (unsaved_.size() >= MaxUnsavedInMemory) {
        log().write("Unsaved capture dropped: more than " + std::to_string(MaxUnsavedInMemory) + " wait in memory");
        unsaved_.pop_front();
    }
    unsaved_.push_back(std::move(capture));
}

// The capture on show was saved or closed: the next one that lives only here takes its place.
void TForm2::showNextUnsaved() {
    if (unsaved_.empty()) return;
    capture_ = std::move(unsaved_.front());
    unsaved_.pop_front();
    unsavedOnShow_ = true;
    ShowPreviewPicture();
    ShowCaptureOnPreview();
}

void TForm2::ExecuteAfterSave(const std::string& path) {
    const std::optional<int> action = mainSettings.postSaveAction();
    if (!action) return;
    const auto request = PostSaveRequest(*action, path, platform_.system.systemDirectory());
    // A folder part that is empty would open whatever the shell takes for "nothing".
    if (!request || request->file.empty()) return;
    platform_.shell.execute(applicationWindow_, *request);
}

void TForm2::NoticeCapture(const std::string& path) {
    if (!captureNotice_ || !mainSettings.showsTrayIcon()) return;
    const Language language = interfaceLanguage();
    const std::string title(i18n::TableText("TForm2", "CaptureNotice", i18n::Prop::BoxText, language));
    const std::size_t cut = path.find_last_of("\\/:");
    if (trayIcon_.balloon(title, cut == std::string::npos ? path : path.substr(cut + 1))) noticedPath_ = path;
}

std::string TForm2::reportText(const std::vector<SaveReport>& reports) {
    const Language language = interfaceLanguage();
    const auto part = [language](int index) {
        return std::string(i18n::TableText("TForm2", "SaveErrorKept", i18n::Prop::BoxText, language, index));
    };
    const SaveReport& newest = reports.back();
    std::string text = SaveErrorText(language);
    const std::string detail =
        SaveErrorDetail(newest.failure.path, platform_.system.errorMessage(newest.failure.systemError, language));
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

void TForm2::ErrorSaveToFile(const FailedSave& failure, const std::string& keptAt, bool autosaved) {
    if (reportOpen_) {
        reportsWaiting_.push_back({failure, keptAt, autosaved});
        return;
    }
    const Language language = interfaceLanguage();
    // The box runs a message loop, and with it the poll tick: a failure that comes meanwhile
    // waits for this box, then all those of that time are told in one.
    reportOpen_ = true;
    for (std::vector<SaveReport> reports{{failure, keptAt, autosaved}}; !reports.empty();
         reports = std::exchange(reportsWaiting_, {}))
        platform_.dialogs.messageBox(reportText(reports), SaveErrorCaption(language), MessageIcon::Error,
                                     MessageButtons::Ok);
    reportOpen_ = false;
    if (viewer_ != nullptr && viewer_->visible()) return;
    if (!autosave.enabled()) return;
    // The capture is kept where Save (Ctrl + S) can put it elsewhere; a failed manual save
    // finds it on show already.
    if (!TabSheet1.tabVisible() || PageControl1.activePageIndex() != 0 || !visible()) ShowCaptureOnPreview();
}

void TForm2::OpenSelection(Capture frozen, CapturePriority raised) {
    selectionPriority_ = std::move(raised);
    selection_->ToShow(std::move(frozen));
}

void TForm2::HandOverSelection() {
    CapturePriority raised = std::move(selectionPriority_);
    if (std::optional<Capture> crop = selection_->takeCrop()) CreateScreenShot(std::move(*crop), std::move(raised));
}

void TForm2::ShowViewer() {
    viewer_->Image1 = PictureBuffer::copyOf(capture_.view());
    viewer_->ToShow();
}

void TForm2::ViewRealSize() {
    if (TabSheet1.tabVisible()) ShowViewer();
}

}  // namespace pixmerle
