// Tray icon commands, the button bar, the close handler and the quit command.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/main_form.h"
#include "app/window_place.h"
#include "capture/selection_form.h"
#include "capture/viewer_form.h"
#include "i18n/text_table.h"
#include "platform/tray.h"

namespace pixmerle {

namespace {
enum class TrayCommand {
    None,
    Settings,
    About,
    DelayedScreen,
    DelayedWindow,
    DelayedArea,
    Delay3,
    Delay5,
    Delay10,
    CancelDelay,
    PinLastCapture,
    CapturePointer,
    CopyToClipboard,
    CaptureNotice,
    Quit
};

// The tray menu's items, captions by component name from the text table, and the command of
// each in the order Menus counts them (depth first); the first item is the default.
struct TrayMenu {
    std::vector<MenuItem> items;
    std::vector<TrayCommand> commands;
};

struct TrayMenuState {
    bool countingDown;  // a delayed capture waits: its cancel item is there
    bool canPin;        // there is a capture to pin
    int delaySeconds;
    bool pointer;
    bool copy;
    bool notice;
};

TrayMenu trayMenu(Language language, const TrayMenuState& state) {
    TrayMenu menu;
    const auto item = [&](std::vector<MenuItem>& to, std::string_view component, TrayCommand command,
                          MenuPicture picture = MenuPicture::None, bool checked = false) -> MenuItem& {
        MenuItem& added = to.emplace_back();
        added.caption = i18n::TableText("TForm2", component, i18n::Prop::MenuCaption, language);
        added.picture = picture;
        added.checked = checked;
        menu.commands.push_back(command);
        return added;
    };
    const auto separator = [&](std::vector<MenuItem>& to) {
        MenuItem& added = to.emplace_back();
        added.separator = true;
        menu.commands.push_back(TrayCommand::None);
    };
    std::vector<MenuItem>& top = menu.items;
    item(top, "N1", TrayCommand::Settings, MenuPicture::Settings).isDefault = true;
    item(top, "N3", TrayCommand::About, MenuPicture::About);
    separator(top);
    // The submenu's items are counted right after their parent, as Menus counts them.
    std::vector<MenuItem> delayed;
    const std::size_t delayedAt = top.size();
    item(top, "N7", TrayCommand::None);
    item(delayed, "N8", TrayCommand::DelayedScreen);
    item(delayed, "N9", TrayCommand::DelayedWindow);
    item(delayed, "N10", TrayCommand::DelayedArea);
    separator(delayed);
    for (const auto& [component, command, seconds] :
         {std::tuple{"N11", TrayCommand::Delay3, 3}, std::tuple{"N12", TrayCommand::Delay5, 5},
          std::tuple{"N13", TrayCommand::Delay10, 10}})
        item(delayed, component, command, MenuPicture::None, state.delaySeconds == seconds).radio = true;
    top[delayedAt].submenu = std::move(delayed);
    if (state.countingDown) item(top, "N14", TrayCommand::CancelDelay);
    item(top, "N15", TrayCommand::PinLastCapture).enabled = state.canPin;
    item(top, "N16", TrayCommand::CapturePointer, MenuPicture::None, state.pointer);
    item(top, "N5", TrayCommand::CopyToClipboard, MenuPicture::None, state.copy);
    item(top, "N6", TrayCommand::CaptureNotice, MenuPicture::None, state.notice);
    separator(top);
    item(top, "N4", TrayCommand::Quit, MenuPicture::Quit);
    return menu;
}

// The submenu's delayed captures: the request of the key that grabs the same, with the delay.
CaptureRequest delayedRequest(CaptureSource source, int seconds) {
    CaptureRequest request;
    request.source = source;
    request.delayMs = static_cast<std::uint32_t>(seconds) * 1000;
    return request;
}
}  // namespace

void TForm2::IconMessage(long mouseMessage) {
    if (mouseMessage == tray_event::LeftDoubleClick) {
        if (visible())
            close();
        else
            ShowSettingsPage();
    }
    if (mouseMessage == tray_event::BalloonClicked && !trayIcon_.balloonFile().empty())
        platform_.shell.showInFolder(trayIcon_.balloonFile());
    if (mouseMessage == tray_event::RightDown) {
        const ScreenPoint at = platform_.screen.cursorPosition();
        const TrayMenu menu =
            trayMenu(interfaceLanguage(),
                     {pipeline_.countingDown(), pipeline_.hasLastCapture(), pipeline_.captureDelay(),
                      pipeline_.includesPointer(), pipeline_.copiesToClipboard(), pipeline_.noticesCaptures()});
        const int chosen = platform_.menus.trackTrayMenu(handle(), menu.items, at);
        const TrayCommand command = chosen >= 0 && chosen < static_cast<int>(menu.commands.size())
                                        ? menu.commands[static_cast<std::size_t>(chosen)]
                                        : TrayCommand::None;
        const int delay = pipeline_.captureDelay();
        switch (command) {
            case TrayCommand::Settings: ShowSettingsPage(); break;
            case TrayCommand::About:
                PageControl1.setActivePageIndex(3);
                show();
                break;
            case TrayCommand::DelayedScreen: pipeline_.Take(delayedRequest(CaptureSource::Screen, delay)); break;
            case TrayCommand::DelayedWindow: pipeline_.Take(delayedRequest(CaptureSource::Window, delay)); break;
            case TrayCommand::DelayedArea: pipeline_.Take(delayedRequest(CaptureSource::Area, delay)); break;
            case TrayCommand::Delay3: pipeline_.setCaptureDelay(3); break;
            case TrayCommand::Delay5: pipeline_.setCaptureDelay(5); break;
            case TrayCommand::Delay10: pipeline_.setCaptureDelay(10); break;
            case TrayCommand::CancelDelay: pipeline_.CancelDelayedCapture(); break;
            case TrayCommand::PinLastCapture: PinLastCapture(); break;
            case TrayCommand::CapturePointer: pipeline_.ToggleCapturePointer(); break;
            case TrayCommand::CopyToClipboard: pipeline_.ToggleCopyToClipboard(); break;
            case TrayCommand::CaptureNotice: pipeline_.ToggleCaptureNotice(); break;
            case TrayCommand::Quit: CloseProgram(); break;
            case TrayCommand::None: break;
        }
    }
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
        if (!mainSettings.restoresPlace()) CentreOnScreen(*this, platform_.screen);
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
    if (!settings_.SaveSettings()) return false;
    settings_.UpdateAutorun();
    if (canClose) {
        trayIcon_.remove();
        pins_.CloseAll();
    } else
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
    settings_.SaveSettings(SettingsIo::SaveFailure::SkipValue);
    settings_.UpdateAutorun(SettingsIo::AutorunRefusal::Silent);
    trayIcon_.remove();
    pins_.CloseAll();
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
    mainSettings.setConfirmsQuit(askAgain);
    if (quitRequested_) {
        hide();
        close();
    }
}

}  // namespace pixmerle
