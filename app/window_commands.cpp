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
constexpr long BalloonClicked = 1029;       // NIN_BALLOONUSERCLICK

enum class TrayCommand { None, Settings, About, CopyToClipboard, CaptureNotice, Quit };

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
    {"N6", MenuPicture::None, TrayCommand::CaptureNotice},
    {"", MenuPicture::None, TrayCommand::None},
    {"N4", MenuPicture::Quit, TrayCommand::Quit},
};

// `copyChecked`, `noticeChecked`: the states of the two check items.
std::vector<MenuItem> trayMenuItems(Language language, bool copyChecked, bool noticeChecked) {
    std::vector<MenuItem> items;
    for (const TrayMenuEntry& entry : TrayMenu) {
        if (entry.component.empty()) {
            items.push_back({"", "", true});
            continue;
        }
        const std::string caption(i18n::TableText("TForm2", entry.component, i18n::Prop::MenuCaption, language));
        const bool checked = (entry.command == TrayCommand::CopyToClipboard && copyChecked) ||
                             (entry.command == TrayCommand::CaptureNotice && noticeChecked);
        items.push_back({caption, "", false, items.empty(), true, entry.picture, checked});
    }
    return items;
}
}  // namespace

void TForm2::IconMessage(long mouseMessage) {
    if (mouseMessage == MouseLeftDoubleClick) {
        if (visible())
            close();
        else
            ShowSettingsPage();
    }
    if (mouseMessage == BalloonClicked && !trayIcon_.balloonFile().empty())
        platform_.shell.showInFolder(trayIcon_.balloonFile());
    if (mouseMessage == MouseRightDown) {
        const ScreenPoint at = platform_.screen.cursorPosition();
        const int chosen = platform_.menus.trackTrayMenu(
            handle(), trayMenuItems(interfaceLanguage(), pipeline_.copiesToClipboard(), pipeline_.noticesCaptures()),
            at);
        const TrayCommand command = chosen >= 0 && chosen < static_cast<int>(std::size(TrayMenu))
                                        ? TrayMenu[chosen].command
                                        : TrayCommand::None;
        switch (command) {
            case TrayCommand::Settings: ShowSettingsPage(); break;
            case TrayCommand::About:
                PageControl1.setActivePageIndex(3);
                show();
                break;
            case TrayCommand::CopyToClipboard: pipeline_.ToggleCopyToClipboard(); break;
            case TrayCommand::CaptureNotice: pipeline_.ToggleCaptureNotice(); break;
            case TrayCommand::Quit: CloseProgram(); break;
            case TrayCommand::None: break;
        }
    }
}

// The four key combinations, once, from the icon of a program started without settings.
void TForm2::showFirstStartNotice() {
    firstStartNoticeDue_ = false;
    const Language language = interfaceLanguage();
    const auto part = [language](int index) {
        return std::string(i18n::TableText("TForm2", "FirstStartNotice", i18n::Prop::BoxText, language, index));
    };
    trayIcon_.balloon(part(0), part(1));
}

void TForm2::CheckBox5Click() {
    trayIcon_.remove();
    setStayOnTop(mainSettings.staysOnTop());
    WakeTick();  // the icon comes back with the next tick
}

bool TForm2::FormCloseQuery() {
    bool canClose = true;
    if (visible()) {
        hide();
        canClose = false;
        TabSheet1.setTabVisible(false);
        SetSettingsLayout();
        if (!mainSettings.restoresPlace()) centreOnScreen();
    }
    if (viewer_ != nullptr && viewer_->visible()) {
        if (!quitRequested_) canClose = false;
        viewer_->close();
    }
    if (selection_ != nullptr && selection_->visible()) {
        if (!quitRequested_) canClose = false;
        selection_->close();
        return canClose;
    }
    quitRequested_ = false;
    // A save under way goes on: its outcome comes with a later tick (a failure then shows its
    // capture); at quit the writers finish after the loop.
    pipeline_.EmptyCurrentScreenshot();
    sound.KeepSoundChoice();
    if (!SaveSettings()) return false;
    UpdateAutorun();
    if (canClose)
        trayIcon_.remove();
    else
        pipeline_.showNextUnsaved();
    return canClose;
}

void TForm2::EndSession() {
    if (viewer_ != nullptr && viewer_->visible()) viewer_->close();
    if (selection_ != nullptr && selection_->visible()) selection_->close();
    hide();
    quitRequested_ = false;
    pipeline_.EmptyCurrentScreenshot();
    sound.KeepSoundChoice();
    // The settings first, with the numbers the queued saves took: should the system end the
    // process during a slow queue, no number is used twice. Then every queued save is written;
    // nobody may be asked now, so a failure is logged and its capture kept in the recovery folder.
    SaveSettings(SaveFailure::SkipValue);
    UpdateAutorun(AutorunRefusal::Silent);
    trayIcon_.remove();
    pipeline_.FinishWriters();
}

void TForm2::CloseProgram() {
    if (!mainSettings.confirmsQuit()) {
        hide();
        quitRequested_ = true;
        close();
        return;
    }
    const auto part = [language = interfaceLanguage()](int index) {
        return std::string(i18n::TableText("TForm2", "QuitConfirmation", i18n::Prop::BoxText, language, index));
    };
    bool askAgain = true;  // the box's check box mirrors the setting, which is on here
    const int result = platform_.dialogs.confirmWithCheckBox(part(0), ApplicationTitle, part(1), askAgain);
    if (result == answer::Yes) quitRequested_ = true;
    if (result == answer::No) quitRequested_ = false;
    mainSettings.CheckBox9.setChecked(askAgain);
    if (quitRequested_) {
        hide();
        close();
    }
}

}  // namespace pixmerle
