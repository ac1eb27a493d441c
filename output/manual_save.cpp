// SaveToFile: the capture on show written through the save dialog.
#include "output/manual_save.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>

#include "app/main_form.h"
#include "output/autosave.h"
#include "output/save_error.h"
#include "settings/settings_store.h"

namespace pixmerle {

namespace {

bool endsWithNoCase(const std::string& text, const std::string& tail) {
    if (tail.size() > text.size()) return false;
    return std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace

std::string FilterExtension(int filterIndex) {
    static constexpr std::array<const char*, 4> Extensions{".bmp", ".jpg", ".png", ".tif"};
    if (filterIndex < 1 || filterIndex > static_cast<int>(Extensions.size())) return {};
    return Extensions[static_cast<std::size_t>(filterIndex - 1)];
}

std::string OverwriteCaption(int language) { return language == 1 ? "Внимание!" : "Warning!"; }

std::string OverwriteText(int language) {
    return language == 1 ? "Файл с таким именем уже существует. Перезаписать?     "
                         : "File with such name already exists. Overwrite?     ";
}

SaveTarget ChooseSaveTarget(const std::string& chosen, const std::string& extension,
                            const std::function<bool(const std::string&)>& fileExists) {
    if (endsWithNoCase(chosen, extension)) return {chosen, fileExists(chosen)};
    std::string withExtension = chosen + extension;
    if (fileExists(withExtension)) return {std::move(withExtension), true};
    if (fileExists(chosen)) return {chosen, true};
    return {std::move(withExtension), false};
}

void TForm2::SaveToFile() {
    if (!TabSheet1.tabVisible()) return;

    // Always propose "NoName" in the folder of the previous save.
    SavePictureDialogState& state = SavePictureDialog1;
    if (!state.fileName.empty() && state.fileName != "NoName") {
        state.initialDir = DirectoryPart(state.fileName);
        state.fileName = state.initialDir + "NoName";
    }
    FileDialog dialog{handle(), SaveDialogTitle, SaveDialogFilter, state.filterIndex, state.initialDir,
                      state.fileName};
    if (!platform_.dialogs.saveDialog(dialog)) return;
    state.fileName = dialog.fileName;
    state.filterIndex = dialog.filterIndex;

    const std::string extension = FilterExtension(dialog.filterIndex);
    const SaveTarget target = ChooseSaveTarget(dialog.fileName, extension, [this](const std::string& path) {
        return platform_.files.fileExists(path);
    });
    if (target.exists) {
        const int language = russianInterface() ? 1 : 0;
        if (platform_.dialogs.messageBox(OverwriteText(language), OverwriteCaption(language), MessageIcon::Warning,
                                         MessageButtons::YesNo) != answer::Yes)
            return;
    }

    try {
        // The picture held now: a capture made while the dialog was open replaced it.
        const PictureView picture = platform_.screenshot.view();
        if (picture.empty()) throw SaveError("no capture to save");
        WritePicture(platform_.files.nativePath(target.path), picture, dialog.filterIndex - 1,
                     mainSettings.TrackBar1.position());
    } catch (const std::exception&) {
        // Any error while creating, encoding or writing the file is a failed save.
        ErrorSaveToFile();
        return;
    }
    ExecuteAfterSave(target.path);
    close();
}

}  // namespace pixmerle
