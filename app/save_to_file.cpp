// SaveToFile: the capture on show, or a pin's picture, written through the save dialog.
#include <exception>

#include "app/capture_pipeline.h"
#include "core/directory_part.h"
#include "i18n/text_table.h"
#include "output/autosave.h"
#include "output/manual_save.h"

namespace pixmerle {

void CapturePipeline::SaveToFile() {
    if (!window_.previewOpen()) return;
    // The picture held once the dialog closes (a capture made while it was open replaced it).
    if (const void* saved = savePicture(window_.form.handle(), [this] { return capture_.view(); }))
        savesUnderWay_.back().savedOnShow = saved;
}

void CapturePipeline::SavePinned(WindowId owner, const std::function<PictureView()>& picture) {
    savePicture(owner, picture);
}

const void* CapturePipeline::savePicture(WindowId owner, const std::function<PictureView()>& picture) {
    // Always propose "NoName" in the folder of the previous save.
    SavePictureDialogState& state = window_.saveDialog;
    if (!state.fileName.empty() && state.fileName != "NoName") {
        state.initialDir = DirectoryPart(state.fileName);
        state.fileName = state.initialDir + "NoName";
    }
    if (!FitsSaveDialog(state.initialDir)) {
        state.initialDir.clear();
        state.fileName = "NoName";
    }
    const Language language = this->language();
    const std::string title(i18n::TableText("TForm2", "SavePictureDialog1", i18n::Prop::BoxText, language));
    FileDialog dialog{owner, title, SaveDialogFilter, state.filterIndex, state.initialDir, state.fileName};
    if (!platform_.dialogs.saveDialog(dialog)) return nullptr;
    state.fileName = dialog.fileName;
    state.filterIndex = dialog.filterIndex;

    const std::string extension = FilterExtension(dialog.filterIndex);
    const SaveTarget target = ChooseSaveTarget(
        dialog.fileName, extension, [this](const std::string& path) { return platform_.files.fileExists(path); });
    if (target.exists) {
        if (platform_.dialogs.messageBox(OverwriteText(language), OverwriteCaption(language), MessageIcon::Warning,
                                         MessageButtons::YesNo) != answer::Yes)
            return nullptr;
    }

    // Written by the writer like every save: the window waits for no file. The picture stays
    // where it is until written.
    const PictureView pixels = picture();
    if (pixels.empty()) {
        ErrorSaveToFile({target.path});
        return nullptr;
    }
    AutosaveJob job{{}, {}, {}, {}, {}};
    job.settings.trackBarPosition = groups_.main.quality();
    try {
        job.manual = AutosaveJob::Manual{target.path, dialog.filterIndex - 1, PictureBuffer::copyOf(pixels)};
        autosaveWriter_->submit(std::move(job));
    } catch (const std::exception& e) {
        const FailedSave failure = FailedSaveFrom(e, target.path, SaveKind::Unqueued);
        if (failure.unexpected) log().write(std::string("Save could not start: ") + e.what());
        ErrorSaveToFile(failure);
        return nullptr;
    }
    savesUnderWay_.emplace_back();
    return pixels.bits;
}

}  // namespace pixmerle
