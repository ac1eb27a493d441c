// Tray icon commands, the button bar, the close handler and the quit command.
#include "app/main_form.h"
#include "capture/selection_form.h"
#include "capture/viewer_form.h"
#include "i18n/text_table.h"

namespace pixmerle {

namespace {
constexpr long MouseLeftDoubleClick = 515;  // WM_LBUTTONDBLCLK
constexpr long MouseRightDown = 516;        // WM_RBUTTONDOWN

enum TrayMenuItem { TraySettings, TrayAbout, TraySeparator, TrayCopy, TrayCopySeparator, TrayQuit };
}  // namespace

bool TForm2::russianInterface() const { return mainSettings.ComboBox8.itemIndex() == 1; }

void TForm2::IconMessage(long mouseMessage) {
    if (mouseMessage == MouseLeftDoubleClick) {
        if (visible())
            close();
        else
            ShowSettingsPage();
    }
    if (mouseMessage == MouseRightDown) {
        const bool ru = russianInterface();
        const std::vector<MenuItem> items{
            {ru ? "Настройки" : "Settings", "", false, true, true, MenuPicture::Settings},
            {ru ? "О программе" : "About...", "", false, false, true, MenuPicture::About},
            {"", "", true},
            {std::string(i18n::TableText("TForm2", "N5", i18n::Prop::MenuCaption, ru ? 1 : 0)), "", false, false,
             true, MenuPicture::None, copyToClipboard},
            {"", "", true},
            {ru ? "Выход" : "Quit", "", false, false, true, MenuPicture::Quit},
        };
        const ScreenPoint at = platform_.menus.cursorPosition();
        switch (platform_.menus.trackTrayMenu(handle(), items, at)) {
            case TraySettings: ShowSettingsPage(); break;
            case TrayAbout:
                PageControl1.setActivePageIndex(3);
                show();
                break;
            case TrayCopy: ToggleCopyToClipboard(); break;
            case TrayQuit: CloseProgram(); break;
            default: break;
        }
    }
}

void TForm2::ToggleCopyToClipboard() { copyToClipboard = !copyToClipboard; }

void TForm2::CheckBox5Click() {
    platform_.tray.remove(trayIcon_);
    setStayOnTop(mainSettings.CheckBox5.checked());
}

bool TForm2::FormCloseQuery() {
    bool canClose = true;
    if (visible()) {
        hide();
        canClose = false;
        TabSheet1.setTabVisible(false);
        SetSettingsLayout();
        if (!mainSettings.CheckBox4.checked()) centreOnScreen();
    }
    if (viewer_ != nullptr && viewer_->visible()) {
        if (!shared_.quitRequested) canClose = false;
        viewer_->close();
    }
    if (selection_ != nullptr && selection_->visible()) {
        if (!shared_.quitRequested) canClose = false;
        selection_->close();
        return canClose;
    }
    shared_.quitRequested = false;
    EmptyCurrentScreenshot();
    KeepSoundChoice();
    if (!SaveSettings()) return false;
    UpdateAutorun();
    if (canClose) platform_.tray.remove(trayIcon_);
    return canClose;
}

void TForm2::CloseProgram() {
    if (!mainSettings.CheckBox9.checked()) {
        hide();
        shared_.quitRequested = true;
        close();
        return;
    }
    const bool ru = russianInterface();
    bool askAgain = true;  // the box's check box mirrors the setting, which is on here
    const int result = platform_.dialogs.confirmWithCheckBox(
        ru ? "Вы действительно хотите выйти из программы?" : "You really want to quit program?", ApplicationTitle,
        ru ? "Спрашивать перед выходом." : "To ask before exit", askAgain);
    if (result == answer::Yes) shared_.quitRequested = true;
    if (result == answer::No) shared_.quitRequested = false;
    mainSettings.CheckBox9.setChecked(askAgain);
    if (shared_.quitRequested) {
        hide();
        close();
    }
}

void TForm2::KeepSoundChoice() {
    if (const int mode = sound.chosenMode(); mode >= 0) soundMode = mode;
    waveFilePath = sound.Edit2.text();
}

void TForm2::ViewRealSize() {
    if (TabSheet1.tabVisible()) ShowViewer();
}

}  // namespace pixmerle
