// The grabs and the post-capture pipeline of the main window, and the save-error report.
#include <exception>

#include "app/main_form.h"
#include "capture/viewer_form.h"
#include "output/autosave.h"
#include "output/naming.h"
#include "output/preview_layout.h"
#include "output/save_error_report.h"

namespace pixmerle {

namespace {

// Returns the priority to normal when the pipeline is left, whichever way.
class PriorityRestore {
public:
    explicit PriorityRestore(TForm2& form) : form_(form) {}
    ~PriorityRestore() { form_.RestoreCapturePriority(); }
    PriorityRestore(const PriorityRestore&) = delete;
    PriorityRestore& operator=(const PriorityRestore&) = delete;

private:
    TForm2& form_;
};

}  // namespace

// The grabs follow the key in the same tick: their moment is the capture's.
bool TForm2::ScreenShot() {
    captureMoment_ = platform_.clock.now();
    return platform_.screenshot.grabScreen();
}

bool TForm2::ScreenShotActiveWindow() {
    captureMoment_ = platform_.clock.now();
    return platform_.screenshot.grabForegroundWindow();
}

void TForm2::RestoreCapturePriority() {
    if (priority.changesAtCapture()) platform_.process.setPriority(PriorityLevel::Normal);
}

void TForm2::ShowPreviewPicture() {
    const PictureView picture = platform_.screenshot.view();
    Image1.setBounds(PreviewPictureBounds(picture.width, picture.height));
    Image1.pictureChanged();
}

// After the stamp when "Copy to clipboard" is checked, and by Ctrl+C on the preview page.
bool TForm2::CopyCaptureToClipboard() {
    const PictureView picture = platform_.screenshot.view();
    if (picture.empty()) return false;
    return platform_.clipboard.setPicture(handle(), picture);
}

void TForm2::EmptyCurrentScreenshot() {
    platform_.screenshot.release();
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

void TForm2::CreateScreenShot() {
    const PriorityRestore restore(*this);
    StampInscription();
    ShowPreviewPicture();
    // Before the save: a failed save keeps nothing from the clipboard, a refused clipboard
    // keeps nothing from the save.
    if (copyToClipboard) CopyCaptureToClipboard();

    if (autosave.CheckBox1.checked()) {
        const AutosaveSettings settings{autosave.Edit1.text(),       autosave.ComboBox2.itemIndex(),
                                        autosave.Edit4.text(),       autosave.Edit5.text(),
                                        autosave.CheckBox10.checked(), autosave.ComboBox1.itemIndex(),
                                        mainSettings.TrackBar1.position()};
        std::string path;
        try {
            path = AutosaveCapture(platform_.files, captureMoment_, platform_.screenshot.view(), settings);
        } catch (const std::exception&) {
            // Any error while creating, encoding or writing the file is a failed save.
            ErrorSaveToFile();
            return;
        }
        ExecuteAfterSave(path);
        if (autosave.ComboBox2.itemIndex() == NameTextNumber) {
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

    if (sound.CheckBox6.checked()) Sound();
}

void TForm2::ErrorSaveToFile() {
    const int language = russianInterface() ? 1 : 0;
    platform_.dialogs.messageBox(SaveErrorText(language), SaveErrorCaption(language), MessageIcon::Error,
                                 MessageButtons::Ok);
    if (viewer_ != nullptr && viewer_->visible()) return;
    if (!autosave.CheckBox1.checked()) return;
    // The capture is kept where Save (Ctrl + S) can put it elsewhere; a failed manual save
    // finds it on show already.
    if (!TabSheet1.tabVisible() || PageControl1.activePageIndex() != 0 || !visible()) ShowCaptureOnPreview();
}

}  // namespace pixmerle
