// The poll tick: every key the program reacts to is read here, and when it runs next.
#include "app/capture_keys.h"
#include "app/main_form.h"
#include "app/tick_cadence.h"
#include "capture/selection_form.h"
#include "output/png_workspace.h"

namespace pixmerle {

void TForm2::Timer1Timer() {
    tickAsked_ = false;
    // A press waits for a tick that reads the keys: not the first, nor one that hands a
    // selection over. While selecting they are not read, as ever: the presses go.
    if (pollKeys()) keys_.ticked();
    scheduleTick();
}

bool TForm2::pollKeys() {
    if (firstTick_) {
        Timer1.setEnabled(false);
        FormInitialize();
        tickAsked_ = true;  // the icon comes with the next tick
        return false;
    }

    switch (selection_->handoff()) {
        case SelectionHandoff::Selecting: return true;
        case SelectionHandoff::Ready: pipeline_.HandOverSelection(); return false;
        default: break;
    }

    RefreshMainTrayIcon(trayIcon_, mainSettings.showsTrayIcon(), handle(), firstStartNoticeDue_, interfaceLanguage());
    pipeline_.FinishAutosaves();
    // The writer's PNG workspace is its own while it writes.
    if (pipeline_.writerIdle()) ReleaseIdlePngWorkspace();

    // One read of Print Screen decides. A new press acts at once, also when the key read down at
    // the tick before (under load a tap's release and the next tap can both fall between two
    // ticks, or the next tap's event can still be queued).
    const KeyWatch::Read printScreen = keys_.read(vk::PrintScreen);
    if (printScreen.newPress) printScreen_.released();
    // Nothing down: one key read is all an idle tick costs.
    if (!printScreen.down) {
        printScreen_.released();
    } else if (const CaptureKeyRow* row = printScreen_.due(
                   {keys_.isDown(vk::Control), keys_.isDown(vk::Alt), keys_.isDown(vk::Shift)}, platform_.clock)) {
        // The modifiers choose what Print Screen does (app/capture_keys.cpp). The priority is normal
        // again when this tick's capture ends, or when the selection window's does.
        CapturePriority raised = row->raisesPriority ? priority.RaiseForCapture() : CapturePriority{};
        if (row->action == CaptureKeyAction::Capture) pipeline_.Take(row->request, std::move(raised));
        if (row->action == CaptureKeyAction::OpenSettings) ShowSettingsPage();
    }

    if (!visible() || !active()) {
        copyKeysHeld_ = false;
        return true;
    }
    windowShortcuts();
    return true;
}

void TForm2::ListenToKeys(KeyEvents& events) {
    listening_ = events.start([this](int virtualKey, bool down) { keyEvent(virtualKey, down); });
    if (!listening_) platform_.log.write("Key events refused by the system: the keys are polled every millisecond");
}

// Every other key's event ends here, kept nowhere. The window's letters count while it is
// shown and active.
void TForm2::keyEvent(int virtualKey, bool down) {
    if (keys_.keyEvent(virtualKey, down, visible() && active())) WakeTick();
}

void TForm2::WakeTick() {
    tickAsked_ = true;
    if (!listening_ || initializing_) return;  // polling runs anyway; initialisation enables it
    Timer1.setInterval(FastTickMs);
    Timer1.setEnabled(true);
}

void TForm2::scheduleTick() {
    if (!listening_ || initializing_) return;
    TickNeeds needs;
    needs.keyEvents = true;
    needs.asked = tickAsked_;
    needs.workPending = workPending();
    // The keys are read only when nothing else already wants the next tick.
    needs.keysDown = !needs.asked && !needs.workPending && keys_.anyDown(visible() && active());
    needs.slowWork = slowWorkPending();
    switch (NextTick(needs)) {
        case TickCadence::Fast:
            Timer1.setInterval(FastTickMs);
            Timer1.setEnabled(true);
            break;
        case TickCadence::Slow:
            Timer1.setInterval(SlowTickMs);
            Timer1.setEnabled(true);
            break;
        case TickCadence::Off: Timer1.setEnabled(false); break;
    }
}

bool TForm2::workPending() const {
    if (firstTick_ || keys_.pressesWaiting()) return true;
    if (selection_ != nullptr && selection_->handoff() == SelectionHandoff::Ready) return true;
    return pipeline_.savesPending();
}

bool TForm2::slowWorkPending() const {
    if (mainSettings.showsTrayIcon() != trayIcon_.shown()) return true;
    // The workspace is the writer's own while it writes (workPending() then).
    return pipeline_.writerIdle() && SharedPngWorkspace().held();
}

void TForm2::windowShortcuts() {
    Keyboard& keys = keys_;
    if (keys.isDown(vk::C) && keys.isDown(vk::Alt)) close();
    if (keys.isDown(vk::Q) && keys.isDown(vk::Control)) CloseProgram();
    if (keys.isDown(vk::S) && keys.isDown(vk::Control)) pipeline_.SaveToFile();
    if (keys.isDown(vk::V) && keys.isDown(vk::Alt) && TabSheet1.tabVisible()) ViewRealSize();
    // Ctrl+C on the preview page copies the capture on show, once per press.
    const bool copyKeys = keys.isDown(vk::C) && keys.isDown(vk::Control) && !keys.isDown(vk::Alt);
    if (copyKeys && !copyKeysHeld_ && TabSheet1.tabVisible() && PageControl1.activePageIndex() == 0 &&
        !pipeline_.CopyCaptureToClipboard())
        platform_.dialogs.beep();
    copyKeysHeld_ = copyKeys;
}

}  // namespace pixmerle
