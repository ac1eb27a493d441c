// The poll tick: every key the program reacts to is read here.
#include "app/main_form.h"
#include "output/png_workspace.h"

namespace pixmerle {

void TForm2::Timer1Timer() {
    Timer1.setInterval(1);
    if (firstTick_) {
        Timer1.setEnabled(false);
        FormInitialize();
        return;
    }

    switch (shared_.handoff) {
        case SelectionHandoff::Selecting:
            return;
        case SelectionHandoff::Ready:
            HandOverSelection();
            return;
        default:
            break;
    }

    refreshTrayIcon();
    ReleaseIdlePngWorkspace();

    // Nothing down: one key read is all an idle tick costs.
    Keyboard& keys = platform_.keyboard;
    const auto down = [&keys](int key) { return keys.isDown(key); };
    if (down(vk::PrintScreen)) {
        applyCapturePriority();
        const bool shift = down(vk::Shift);
        const bool ctrl = down(vk::Control);
        const bool alt = down(vk::Alt);
        if (ctrl && !alt && !shift) {
            if (ScreenShot())
                OpenSelection();
            else
                RestoreCapturePriority();
        } else if (shift && !ctrl && !alt) {
            ShowSettingsPage();
        } else if (!alt && !ctrl && !shift) {
            Timer1.setInterval(500);
            if (ScreenShot())
                CreateScreenShot();
            else
                RestoreCapturePriority();
        } else if (alt && !ctrl && !shift) {
            Timer1.setInterval(500);
            if (ScreenShotActiveWindow())
                CreateScreenShot();
            else
                RestoreCapturePriority();
        }
    }

    if (!visible() || !active()) {
        copyKeysHeld_ = false;
        return;
    }
    windowShortcuts();
}

TrayIconRecord TForm2::trayIconDesign() {
    TrayIconRecord r;
    r.id = 0;
    r.flags = 7;
    r.callbackMessage = TrayCallbackMessage;
    r.mainIcon = true;
    r.tip = ApplicationTitle;
    return r;
}

// Asked on every tick; the shell hears of it only when the icon must change.
void TForm2::refreshTrayIcon() {
    if (mainSettings.CheckBox3.checked())
        trayIcon_.ensure(handle());
    else
        trayIcon_.ensureRemoved();
}

// Print Screen is down.
void TForm2::applyCapturePriority() {
    Keyboard& keys = platform_.keyboard;
    if (keys.isDown(vk::Shift)) return;
    if (keys.isDown(vk::Control) && keys.isDown(vk::Alt)) return;
    if (!priority.changesAtCapture()) return;
    if (const auto level = priority.selectedLevel()) platform_.process.setPriority(*level);
}

void TForm2::windowShortcuts() {
    Keyboard& keys = platform_.keyboard;
    if (keys.isDown(vk::C) && keys.isDown(vk::Alt)) close();
    if (keys.isDown(vk::Q) && keys.isDown(vk::Control)) CloseProgram();
    if (keys.isDown(vk::S) && keys.isDown(vk::Control)) SaveToFile();
    if (keys.isDown(vk::V) && keys.isDown(vk::Alt) && TabSheet1.tabVisible()) ViewRealSize();
    // Ctrl+C on the preview page copies the capture on show, once per press.
    const bool copyKeys = keys.isDown(vk::C) && keys.isDown(vk::Control) && !keys.isDown(vk::Alt);
    if (copyKeys && !copyKeysHeld_ && TabSheet1.tabVisible() && PageControl1.activePageIndex() == 0 &&
        !CopyCaptureToClipboard())
        platform_.dialogs.beep();
    copyKeysHeld_ = copyKeys;
}

}  // namespace pixmerle
