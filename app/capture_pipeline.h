#pragma once
// What happens to a capture after its request: the grab, the stamp, the clipboard, the autosave
// or the preview page, the notice, the sound and the post-save action; the failed saves, their
// report and the captures they keep; the writers that do the slow part off the window's thread.
// The main window keeps its pages and buttons and asks this for everything a capture does.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/capture_countdown.h"
#include "app/main_settings_group.h"
#include "app/tray_icon.h"
#include "capture/capture_request.h"
#include "capture/priority_group.h"
#include "capture/sound_group.h"
#include "inscription/inscription_group.h"
#include "output/autosave_group.h"
#include "output/autosave_writer.h"
#include "output/clipboard_writer.h"
#include "output/job_executor.h"
#include "output/save_error_report.h"
#include "output/save_picture_dialog.h"
#include "platform/capture.h"
#include "platform/platform.h"
#include "settings/setting.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace pixmerle {

class TForm1;
class TForm3;

// The groups whose settings decide the steps.
struct PipelineGroups {
    MainSettingsGroup& main;        // quality, post-save action, tray icon shown, language
    InscriptionGroup& inscription;  // the stamp
    AutosaveGroup& autosave;        // whether and where a capture is written
    SoundGroup& sound;              // the sound after a capture
};

// What the pipeline asks of the main window.
struct PipelineWindow {
    ui::Form& form;                        // owns the clipboard copies; closed once Save wrote its file
    ui::Image& preview;                    // the preview page's picture
    SavePictureDialogState& saveDialog;    // the save dialog's remembered state
    std::function<void()> showPreview;     // the preview page in front, the window shown
    std::function<bool()> previewOpen;     // the preview page's tab is there: a capture is on show
    std::function<bool()> previewInFront;  // the window shown with the preview page in front
};

class CapturePipeline {
public:
    CapturePipeline(Platform& platform, PipelineGroups groups, TrayIcon& trayIcon, PipelineWindow window);
    // The other two windows exist only after the main one.
    void attachWindows(TForm1& viewer, TForm3& selection);
    // The owner of the windows the shell opens for a post-save action.
    void setApplicationWindow(WindowId window) { applicationWindow_ = window; }
    // The writers' jobs run on `jobs` from now on instead of their own threads: the tests' seam
    // (tests/support/manual_jobs.h). Only before the first capture.
    void runWritersOn(JobExecutor& jobs) { makeWriters(&jobs); }

    // The one way in: grabs what the request names and runs the steps on it (an area goes to the
    // selection window first). `raised`, the capture's priority, lasts until its save's outcome
    // is taken, or until the selection ends. A request with a delay waits for its countdown
    // first (replacing one under way) and is then taken as it is, with no delay.
    void Take(const CaptureRequest& request, CapturePriority raised = {});
    // The delayed capture under way ends without a grab (Esc does the same).
    void CancelDelayedCapture() { countdown_.cancel(); }
    [[nodiscard]] bool countingDown() const { return countdown_.running(); }
    // The countdown's timer, for the tests to tick.
    [[nodiscard]] ui::Timer& delayTimer() { return countdown_.DelayTimer; }
    // The grab, stamped with the moment the key was seen: empty when nothing was grabbed (no
    // display, no foreground window, no memory); the capture is skipped then. An area grabs the
    // screen.
    [[nodiscard]] Capture ScreenShot(CaptureSource source = CaptureSource::Screen);
    // False, said once and logged, while no display is active (app/no_display.cpp).
    bool DisplayFound();
    // The steps on a grabbed picture: the request's marks, stamp, clipboard, then the autosave
    // writer or the preview page (with the sound).
    void CreateScreenShot(const CaptureRequest& request, Capture capture, CapturePriority raised = {});
    // The frozen screen goes to the selection window, which opens; the request waits for its crop.
    void OpenSelection(const CaptureRequest& request, Capture frozen, CapturePriority raised);
    // The selection window's crop, when Apply made one, goes through the steps.
    void HandOverSelection();

    // The outcomes of the autosaves written since the last call: post-save actions, notices
    // and sounds, or the report with the capture on show (the poll tick). A refused Ctrl+C beeps.
    void FinishAutosaves();
    // Every queued save and copy done, while the windows still exist (quit, log-off): the
    // outcomes are logged, a failed capture stays where its recovery write put it.
    void FinishWriters();
    // Saves queued or written whose outcome the tick has not taken yet.
    [[nodiscard]] bool savesPending() const { return !autosaveWriter_->idle() || autosaveWriter_->hasFinished(); }
    // No save is being written (the writer's PNG workspace is free).
    [[nodiscard]] bool writerIdle() const { return autosaveWriter_->idle(); }

    // Save (Ctrl + S, the button): the capture on show written through the save dialog.
    void SaveToFile();
    // A pin's Save: its picture (read once the dialog closes) written as Save writes, the dialog
    // owned by the pin's window; no window closes after.
    void SavePinned(WindowId owner, const std::function<PictureView()>& picture);
    // Ctrl+C on the preview page: the capture on show on the clipboard. False when there was
    // nothing to copy or the copy could not start; a refusal is beeped at once the writer tried.
    bool CopyCaptureToClipboard();
    // A pin's Ctrl+C: its picture on the clipboard, as the preview page's.
    bool CopyPicture(const PictureView& picture);
    // The capture on show in the real-size viewer.
    void ShowViewer();
    // The post-save action for the written file.
    void ExecuteAfterSave(const std::string& path);
    // The save-error report, with the path and the system's message when known, and for an
    // autosave where its capture was kept (`keptAt`; empty: only in memory); a failed autosave
    // then shows its capture on the preview page. One report at a time: failures that come while
    // it is open (its box runs the poll tick) follow in one joined report once it is closed.
    void ErrorSaveToFile(const FailedSave& failure = {}, const std::string& keptAt = {}, bool autosaved = false);

    // The capture on show (the preview page's picture); empty when there is none.
    [[nodiscard]] const Capture& capture() const { return capture_; }
    // What "Pin the last capture" pins: a copy of the capture on show, else of the last one
    // autosaved or taken off the preview page in this run (parked, out of the working set);
    // empty before the first, or when it cannot be read back.
    struct LastCapture {
        PictureBuffer picture;
        ScreenPoint origin;
    };
    [[nodiscard]] LastCapture lastCapture() const;
    [[nodiscard]] bool hasLastCapture() const { return !capture_.empty() || lastParked_ != nullptr; }
    // The preview page's picture goes (the close handler's step, and after an autosave).
    void EmptyCurrentScreenshot();
    // Failed captures that could not be kept on disk either wait here, oldest first, and come on
    // show in turn as the one on show is saved or closed; at most this many.
    static constexpr std::size_t MaxUnsavedInMemory = 8;
    [[nodiscard]] std::size_t unsavedInMemory() const { return unsaved_.size() + (unsavedOnShow_ ? 1 : 0); }
    // The capture on show was saved or closed: the next one that lives only here takes its place.
    void showNextUnsaved();

    void ToggleCopyToClipboard() { copyToClipboard_ = !copyToClipboard_; }  // the tray menu's "Copy to clipboard"
    void ToggleCaptureNotice() { captureNotice_ = !captureNotice_; }        // its "Notify after capture"
    [[nodiscard]] bool copiesToClipboard() const { return copyToClipboard_; }
    [[nodiscard]] bool noticesCaptures() const { return captureNotice_; }
    // The tray menu's "Include the mouse pointer": what a request that does not say takes.
    void ToggleCapturePointer() { capturePointer_ = !capturePointer_; }
    [[nodiscard]] bool includesPointer() const { return capturePointer_; }
    // The submenu's delay, in seconds: 3, 5 or 10.
    static constexpr int DelayChoices[] = {3, 5, 10};
    static constexpr int DefaultDelaySeconds = 5;
    void setCaptureDelay(int seconds);
    [[nodiscard]] int captureDelay() const { return captureDelay_; }
    // The stored settings above.
    [[nodiscard]] SettingRows settingRows();

private:
    struct SaveReport {
        FailedSave failure;
        std::string keptAt;
        bool autosaved;
    };
    // What a save under way keeps for its outcome, in the writer's order.
    struct SaveUnderWay {
        CapturePriority raised;             // the capture's priority: the writer encodes at it
        std::optional<bool> notice;         // the request's notice; none: the tray menu's check at the outcome
        const void* savedOnShow = nullptr;  // Save's: the pixels on show it writes; the window closes
                                            // once they are written if they are still on show
    };

    [[nodiscard]] EventLog& log() { return platform_.log; }
    [[nodiscard]] Language language() const { return groups_.main.language(); }
    void makeWriters(JobExecutor* jobs);
    // Keeps a parked copy of the capture for a pin, in place of the one before.
    void keepForPin(const Capture& capture);
    // The save dialog for `owner`, then `picture` as it is then written in the chosen format.
    // Returns the saved pixels, or null when nothing was queued.
    const void* savePicture(WindowId owner, const std::function<PictureView()>& picture);
    // Hands a copy to the clipboard writer; false when it could not even start (logged).
    // `tellRefusal`: a refused copy is signalled (Ctrl+C), not only logged.
    bool submitCopy(const PictureView& picture, bool tellRefusal);
    // False when they could not be (no memory): the capture is skipped then.
    bool burnMarks(const std::vector<Mark>& marks, Capture& capture);
    void autosaveCapture(const CaptureRequest& request, Capture capture, CapturePriority raised);
    void finishOutcome(AutosaveOutcome& outcome);
    void logFailedSave(const AutosaveOutcome& outcome);
    // The failed capture goes on show; one that lives only here keeps its place in the queue.
    void putOnShow(Capture capture, bool onlyInMemory);
    void keepWaiting(Capture capture);
    void showPreviewPicture();        // sizes and centres the preview image
    void showCountdown(int seconds);  // the seconds left in the icon's tip (CaptureCountdown::Hooks)
    // After an autosave asked to be told, when the icon is there: a balloon with the file's
    // name; a click on it shows the file in its folder.
    void NoticeCapture(const std::string& path);
    [[nodiscard]] std::string reportText(const std::vector<SaveReport>& reports);

    Platform& platform_;
    PipelineGroups groups_;
    TrayIcon& trayIcon_;
    PipelineWindow window_;
    WindowId applicationWindow_ = 0;
    TForm1* viewer_ = nullptr;
    TForm3* selection_ = nullptr;
    bool copyToClipboard_ = false;               // the tray menu's "Copy to clipboard", a stored setting
    bool captureNotice_ = false;                 // the tray menu's "Notify after capture", a stored setting
    bool capturePointer_ = false;                // the tray menu's "Include the mouse pointer", a stored setting
    int captureDelay_ = DefaultDelaySeconds;     // "Capture after a delay"'s seconds, a stored setting
    bool noDisplayTold_ = false;                 // a capture found no display; said until one is back
    Capture capture_;                            // the capture on show
    bool unsavedOnShow_ = false;                 // it failed its save and its recovery write: only here
    std::deque<Capture> unsaved_;                // more of those, oldest first
    std::unique_ptr<ParkedPicture> lastParked_;  // the last one autosaved or off the preview page (pins)
    ScreenPoint lastParkedOrigin_;
    bool reportOpen_ = false;                    // a save-error report's box is open
    std::vector<SaveReport> reportsWaiting_;     // failures that came while it was open
    CaptureRequest selectionRequest_;            // the open selection's request
    CapturePriority selectionPriority_;          // and its capture priority
    std::deque<SaveUnderWay> savesUnderWay_;     // one per save queued, in order
    std::unique_ptr<JobExecutor> autosaveJobs_;  // the writers' own threads, unless runWritersOn
    std::unique_ptr<JobExecutor> clipboardJobs_;
    std::unique_ptr<AutosaveWriter> autosaveWriter_;
    std::unique_ptr<ClipboardWriter> clipboardWriter_;
    CaptureCountdown countdown_;  // the delayed request waiting for its grab
};

}  // namespace pixmerle
