// Tray icon commands, the button bar, the close handler and the quit command.
#include <iterator>
#include <string_view>

#include "app/main_form.h"
#include "capture/selection_form.h"
#include "capture/viewer_form.h"
#include "i18n/text_table.h"

namespace pixmerle {

namespace {
constexpr long MouseLeftDoubleClick = 515;  // WM_LBUTTONDBLCLK
constexpr long MouseRightDown = 516;        // WM_RBUTTONDOWN

enum class TrayCommand { None, Settings, About, CopyToClipboard, Quit };

// The tray menu's items in order, captions by component name from the text table; the first is
// the default item. An entry without a name is a separator.
struct TrayMenuEntry {
    std::string_view component;
    MenuPicture picture;
    TrayCommand command;
};
constexpr TrayMenuEntry TrayMenu[] = {
    {"N1", MenuPicture::Settings, TrayCommand::Settings},
    {"N3", MenuPicture::About, TrayCommand::About},
    {"", MenuPicture::None, TrayCommand::None},
    {"N5", MenuPicture::None, TrayCommand::CopyToClipboard},
    {"", MenuPicture::None, TrayCommand::None},
    {"N4", MenuPicture::Quit, TrayCommand::Quit},
};

// `copyChecked`: the state of the "Copy to clipboard" item.
std::vector<MenuItem> trayMenuItems(int language, bool copyChecked) {
    std::vector<MenuItem> items;
    for (const TrayMenuEntry& entry : TrayMenu) {
        if (entry.component.empty()) {
            items.push_back({"", "", true});
            continue;
        }
        const std::string caption(i18n::TableText("TForm2", entry.component, i18n::Prop::MenuCaption, language));
        const bool checked = entry.command == TrayCommand::CopyToClipboard && copyChecked;
        items.push_back({caption, "", false, items.empty(), true, entry.picture, checked});
    }
    return items;
}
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
        const ScreenPoint at = platform_.screen.cursorPosition();
        const int chosen = platform_.menus.trackTrayMenu(
            handle(), trayMenuItems(russianInterface() ? i18n::Russian : i18n::English, copyToClipboard), at);
        const TrayCommand command =
            chosen >= 0 && chosen < static_cast<int>(std::size(TrayMenu)) ? TrayMenu[chosen].command : TrayCommand::None;
        switch (command) {
            case TrayCommand::Settings: ShowSettingsPage(); break;
            case TrayCommand::About:
                PageControl1.setActivePageIndex(3);
                show();
                break;
            case TrayCommand::CopyToClipboard: ToggleCopyToClipboard(); break;
            case TrayCommand::Quit: CloseProgram(); break;
            case TrayCommand::None: break;
        }
    }
}

void TForm2::ToggleCopyToClipboard() { copyToClipboard = !copyToClipboard; }

void TForm2::CheckBox5Click() {
    trayIcon_.remove();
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
        if (!quitRequested) canClose = false;
        viewer_->close();
    }
    if (selection_ != nullptr && selection_->visible()) {
        if (!quitRequested) canClose = false;
        selection_->close();
        return canClose;
    }
    quitRequested = false;
    EmptyCurrentScreenshot();
    sound.KeepSoundChoice();
    if (!SaveSettings()) return false;
    UpdateAutorun();
    if (canClose) trayIcon_.remove();
    return canClose;
}

void TForm2::EndSession() {
    if (viewer_ != nullptr && viewer_->visible()) viewer_->close();
    if (selection_ != nullptr && selection_->visible()) selection_->close();
    hide();
    quitRequested = false;
    EmptyCurrentScreenshot();
    sound.KeepSoundChoice();
    SaveSettings(SaveFailure::SkipValue);
    UpdateAutorun(AutorunRefusal::Silent);
    trayIcon_.remove();
}

void TForm2::CloseProgram() {
    if (!mainSettings.CheckBox9.checked()) {
        hide();
        quitRequested = true;
        close();
        return;
    }
    const bool ru = russianInterface();
    bool askAgain = true;  // the box's check box mirrors the setting, which is on here
    const int result = platform_.dialogs.confirmWithCheckBox(
        ru ? "Вы действительно хотите выйти из программы?" : "You really want to quit program?", ApplicationTitle,
        ru ? "Спрашивать перед выходом." : "To ask before exit", askAgain);
    if (result == answer::Yes) quitRequested = true;
    if (result == answer::No) quitRequested = false;
    mainSettings.CheckBox9.setChecked(askAgain);
    if (quitRequested) {
        hide();
        close();
    }
}

void TForm2::ViewRealSize() {
    if (TabSheet1.tabVisible()) ShowViewer();
}

}  // namespace pixmerle
