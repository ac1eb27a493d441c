// What happens to a capture: the grabs, the pipeline from the stamp to the sound, the steps after
// a save (the action, the notice), the selection's hand-off, the viewer, and the save-error report.
#include <exception>
#include <new>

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

namespace pixmerle {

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

// After the stamp when "Copy to clipboard" is checked, and by Ctrl+C on the preview page.
bool TForm2::CopyCaptureToClipboard() {
    const PictureView picture = capture_.view();
    if (picture.empty()) return false;
    return platform_.clipboard.setPicture(handle(), picture);
}

void TForm2::EmptyCurrentScreenshot() {
    capture_ = {};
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

void TForm2::CreateScreenShot(Capture capture) {
    inscription.StampInscription(capture);
    // A capture whose save is being reported is kept through the report.
    if (saveReportsOpen_ > 0 && parkedCapture_.empty()) parkedCapture_ = std::move(capture_);
    // From here the capture is the one on show: the preview image, Save and the viewer use it.
    capture_ = std::move(capture);
    ShowPreviewPicture();
    // Before the save: a failed save keeps nothing from the clipboard, a refused clipboard
    // keeps nothing from the save.
    if (copyToClipboard_) {
        if (clipboardWriter_ != nullptr)
            clipboardWriter_->submit(handle(), capture_.view());
        else
            CopyCaptureToClipboard();
    }

    if (autosave.enabled() && autosaveWriter_ != nullptr) {
        // The name is this capture's now; the next capture gets the next number at once.
        AutosaveJob job{{}, autosave.settings(mainSettings.quality()), {}};
        std::string numberError;
        if (autosave.numbersNames()) {
            try {
                autosave.AdvanceNumber();
                job.advancedNumber = autosave.number();
            } catch (const NumberConversionError& e) {
                numberError = e.what();
            }
        }
        job.capture = std::move(capture_);
        Image1.pictureChanged();
        autosaveWriter_->submit(std::move(job));
        if (!numberError.empty()) {
            platform_.dialogs.messageBox(numberError + ".", ApplicationTitle, MessageIcon::Error, MessageButtons::Ok);
            return;
        }
    } else if (autosave.enabled()) {
        std::string path;
        try {
            path = AutosaveCapture(platform_.files, capture_.moment(), capture_.view(),
                                   autosave.settings(mainSettings.quality()));
        } catch (const SaveError& e) {
            ErrorSaveToFile({e.path(), e.systemError()});
            return;
        } catch (const std::bad_alloc&) {
            ErrorSaveToFile({autosave.folder(), system_error::NotEnoughMemory});
            return;
        } catch (const std::exception&) {
            // Any error while creating, encoding or writing the file is a failed save.
            ErrorSaveToFile({autosave.folder()});
            return;
        }
        ExecuteAfterSave(path);
        NoticeCapture(path);
        if (autosave.numbersNames()) {
            try {
                autosave.AdvanceNumber();
            } catch (const NumberConversionError& e) {
                // The framework's general report: the conversion's own message, nothing else.
                platform_.dialogs.messageBox(std::string(e.what()) + ".", ApplicationTitle, MessageIcon::Error,
                                             MessageButtons::Ok);
                return;
            }
        }
        EmptyCurrentScreenshot();
    } else {
        ShowCaptureOnPreview();
    }

    if (sound.afterCapture()) sound.Sound();
}

void TForm2::WriteAutosavesInBackground() {
    if (autosaveWriter_ == nullptr) autosaveWriter_ = std::make_unique<AutosaveWriter>(platform_.files);
}

void TForm2::CopyToClipboardInBackground() {
    if (clipboardWriter_ == nullptr) clipboardWriter_ = std::make_unique<ClipboardWriter>(platform_.clipboard);
}

void TForm2::FinishAutosaves(bool wait) {
    if (autosaveWriter_ == nullptr) return;
    if (wait) autosaveWriter_->waitIdle();
    if (!autosaveWriter_->hasFinished()) return;
    for (AutosaveOutcome& outcome : autosaveWriter_->takeFinished()) {
        if (!outcome.path.empty()) {
            ExecuteAfterSave(outcome.path);
            NoticeCapture(outcome.path);
            continue;
        }
        // Not advanced for a failed save, unless a later capture has taken a number since.
        AutosaveJob& job = outcome.job;
        autosave.giveNumberBack(job.advancedNumber, job.settings.number);
        if (saveReportsOpen_ > 0 && parkedCapture_.empty()) parkedCapture_ = std::move(capture_);
        capture_ = std::move(job.capture);
        ShowPreviewPicture();
        ErrorSaveToFile(outcome.failure);
    }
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

void TForm2::ErrorSaveToFile(const FailedSave& failure) {
    const Language language = interfaceLanguage();
    std::string text = SaveErrorText(language);
    const std::string detail =
        SaveErrorDetail(failure.path, platform_.system.errorMessage(failure.systemError, language));
    if (!detail.empty()) text += "\r" + detail;
    // The box runs a message loop: a capture taken meanwhile parks this one (CreateScreenShot),
    // which comes back after the box unless a newer unsaved capture is on show.
    ++saveReportsOpen_;
    platform_.dialogs.messageBox(text, SaveErrorCaption(language), MessageIcon::Error, MessageButtons::Ok);
    if (--saveReportsOpen_ == 0 && !parkedCapture_.empty()) {
        if (capture_.empty()) {
            capture_ = std::move(parkedCapture_);
            ShowPreviewPicture();
        }
        parkedCapture_ = {};
    }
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
    const CapturePriority raised = std::move(selectionPriority_);
    if (std::optional<Capture> crop = selection_->takeCrop()) CreateScreenShot(std::move(*crop));
}

void TForm2::ShowViewer() {
    viewer_->Image1 = PictureBuffer::copyOf(capture_.view());
    viewer_->ToShow();
}

void TForm2::ViewRealSize() {
    if (TabSheet1.tabVisible()) ShowViewer();
}

}  // namespace pixmerle
