#pragma once
// The main window: settings pages, preview page, tray icon and the poll loop.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/about_page.h"
#include "app/key_watch.h"
#include "app/main_settings_group.h"
#include "app/tray_icon.h"
#include "capture/hdr_capture_option.h"
#include "capture/priority_group.h"
#include "capture/sound_group.h"
#include "core/language.h"
#include "core/product.h"
#include "core/window_contract.h"
#include "inscription/inscription_group.h"
#include "inscription/placement_panel.h"
#include "output/autosave_group.h"
#include "output/autosave_writer.h"
#include "output/clipboard_writer.h"
#include "output/job_executor.h"
#include "output/save_error_report.h"
#include "output/save_picture_dialog.h"
#include "platform/key_events.h"
#include "platform/platform.h"
#include "platform/tray.h"
#include "settings/setting.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace pixmerle {

class TForm1;
class TForm3;
namespace testing {
class StartedApp;
}

inline constexpr const char* ApplicationTitle = product::Name;
// A held Print Screen captures again after this pause.
inline constexpr std::uint64_t CaptureRepeatMs = 500;

class TForm2 : public ui::Form {
public:
    explicit TForm2(Platform& platform);

    // Creation handler: the single-instance guard, then the preparations.
    // False when another instance runs; start-up must end then.
    bool FormCreate(WindowId applicationWindow);
    // The other two windows exist only after this one.
    void attachWindows(TForm1& viewer, TForm3& selection);

    void Timer1Timer();
    void FormInitialize();
    // From now on the tick runs when a key it reads goes down and while there is something to
    // do, instead of every millisecond; where the system refuses the key events, it polls on.
    void ListenToKeys(KeyEvents& events);
    // Runs the tick soon (once at least): something it acts on has changed.
    void WakeTick();

    // Commands the poll loop dispatches (app/capture_pipeline.cpp).
    // The grabs, stamped with the moment the key was seen: empty when nothing was grabbed
    // (no foreground window, no memory); the capture is skipped then.
    [[nodiscard]] Capture ScreenShot();
    [[nodiscard]] Capture ScreenShotActiveWindow();
    // False, said once and logged, while no display is active (no_display.cpp).
    bool DisplayFound();
    // The pipeline: stamp, clipboard, then the autosave writer or the preview page (with the
    // sound). `raised`, the capture's priority, lasts until the save's outcome is taken.
    void CreateScreenShot(Capture capture, CapturePriority raised = {});
    // The writers' jobs run on `jobs` from now on instead of their own threads: the tests' seam
    // (tests/support/manual_jobs.h). Only before the first capture.
    void runWritersOn(JobExecutor& jobs);
    // The outcomes of the autosaves written since the last call: post-save actions, notices
    // and sounds, or the report with the capture on show (the poll tick).
    void FinishAutosaves();
    // Every queued save and copy done, while the windows still exist (quit, log-off): the
    // outcomes are logged, a failed capture stays where its recovery write put it.
    void FinishWriters();
    void ShowPreviewPicture();                       // sizes and centres the preview image
    void ExecuteAfterSave(const std::string& path);  // the post-save action
    // The capture on the preview page, the main window shown (the pipeline without autosave).
    void ShowCaptureOnPreview();
    // The capture on the clipboard (after the stamp when "Copy to clipboard" is checked, and
    // Ctrl+C on the preview page). False when there was nothing to copy or the clipboard
    // stayed refused; nothing else depends on it.
    bool CopyCaptureToClipboard();
    // The save-error report, with the path and the system's message when known, and for an
    // autosave where its capture was kept (`keptAt`; empty: only in memory); a failed autosave
    // then shows its capture on the preview page. One report at a time: failures that come while
    // it is open (its box runs the poll tick) follow in one joined report once it is closed.
    void ErrorSaveToFile(const FailedSave& failure = {}, const std::string& keptAt = {}, bool autosaved = false);
    // Failed captures that could not be kept on disk either wait here, oldest first, and come on
    // show in turn as the one on show is saved or closed; at most this many.
    static constexpr std::size_t MaxUnsavedInMemory = 8;
    [[nodiscard]] std::size_t unsavedInMemory() const { return unsaved_.size() + (unsavedOnShow_ ? 1 : 0); }
    void CloseProgram();
    // Another program (the installer, before it replaces this one) asks it to end: as Quit
    // does without its question; an open selection is cancelled first so that the settings
    // are saved and the icon goes.
    void QuitOnRequest();
    void ToggleCopyToClipboard();  // the tray menu's "Copy to clipboard"
    void ToggleCaptureNotice();    // the tray menu's "Notify after capture"
    [[nodiscard]] bool copiesToClipboard() const { return copyToClipboard_; }
    [[nodiscard]] bool noticesCaptures() const { return captureNotice_; }
    // After an autosave, when asked for and the icon is there: a balloon with the file's name;
    // a click on it shows the file in its folder.
    void NoticeCapture(const std::string& path);
    // At start-up: offers to take Print Screen back from the system's snipping tool.
    void AskForPrintScreenKey();
    void SaveToFile();
    void ShowSettingsPage();
    void ViewRealSize();
    // The selection window's crop, when Apply made one, goes through the pipeline.
    void HandOverSelection();
    // The frozen screen goes to the selection window, which opens; the raised priority ends with
    // the selection (handed over or cancelled).
    void OpenSelection(Capture frozen, CapturePriority raised);
    // The capture on show (the preview page's picture); empty when there is none.
    [[nodiscard]] const Capture& capture() const { return capture_; }

    // Button bar layouts.
    void SetPreviewLayout();
    void SetSettingsLayout();

    // The notification-area icon's mouse message (WM_USER's lParam).
    void IconMessage(long mouseMessage);
    void CheckBox5Click();
    // The close handler: true when the program may end.
    bool FormCloseQuery();
    // The session ends (WM_ENDSESSION): the other windows close, every setting that can be
    // written is saved without a word, autorun is updated, the icon goes; the program ends after.
    void EndSession();
    // The interface language: the language list's choice, English when it has none.
    [[nodiscard]] Language interfaceLanguage() const { return mainSettings.language(); }

    // The shell rebuilt its notification area (TaskbarCreated): the next tick adds the icon.
    void TaskbarCreated() {
        trayIcon_.shellRestarted();
        WakeTick();
    }
    [[nodiscard]] bool firstTick() const { return firstTick_; }

    // The settings (app/settings_io.cpp) and the interface language of all three windows
    // (app/set_language.cpp); the language list switches it at once.
    void LoadSettings();
    // Every stored setting: the groups' rows and the window's own, each once.
    [[nodiscard]] SettingRows settingRows();
    void SetLanguage();
    void ComboBox8Change() { SetLanguage(); }
    // The preview page's picture goes (the close handler's step, and after an autosave).
    void EmptyCurrentScreenshot();
    // What a value that cannot be written does: ends the save with the error box, or is left out.
    enum class SaveFailure { Report, SkipValue };
    bool SaveSettings(SaveFailure onFailure = SaveFailure::Report);  // false: the close stops
    // At start-up: a stored key that cannot be written is said at once (once per run), also to
    // a user who only ever uses the tray icon and would hear of it at a hide or quit only.
    void CheckSettingsWritable();
    // A refused autorun value is told once per run (a box), or not at all (log-off).
    enum class AutorunRefusal { Tell, Silent };
    void UpdateAutorun(AutorunRefusal onRefusal = AutorunRefusal::Tell);
    void ShowViewer();

    // The window's components, public as a form's are: the binding shows them and the tests use
    // them as a user would. What the window keeps besides them is private.
    ui::PageControl PageControl1;               // the four pages
    ui::TabSheet TabSheet1;                     // page 0: preview (tab hidden until a capture is shown)
    ui::TabSheet TabSheet2;                     // page 1: " Settings "
    ui::TabSheet TabSheet4;                     // page 2: " Additional options "
    ui::TabSheet TabSheet3;                     // page 3: " About program "
    ui::Panel ButtonBar;                        // the bar below the pages
    ui::Bevel ButtonBarFrame;                   // raised frame behind the buttons
    ui::Button Button7;                         // "View"
    ui::Button Button1;                         // "Save"
    ui::Button Button3;                         // "Close"
    ui::Button Button2;                         // "Quit"
    ui::Bevel Bevel1;                           // sunken frame of the preview page
    ui::Image Image1;                           // preview image: holds the current screenshot
    MainSettingsGroup mainSettings;             // on TabSheet2
    PriorityGroup priority;                     // on TabSheet2
    SoundGroup sound;                           // on TabSheet2
    AutosaveGroup autosave;                     // on TabSheet4
    HdrCaptureOption hdrCapture;                // on TabSheet4, the autosave group's first row
    InscriptionGroup inscription;               // on TabSheet4
    AboutPage about;                            // on TabSheet3
    PlacementPanel placement;                   // Panel3, above the pages, hidden until opened
    SavePictureDialogState SavePictureDialog1;  // the manual save dialog's remembered state

    ui::Timer Timer1;  // the poll timer

private:
    friend class testing::StartedApp;  // sets the quit request the close handler reads

    // The tick's work; false when it did not read the keys (the first tick, a hand-over).
    bool pollKeys();
    void keyEvent(int virtualKey, bool down);
    // The timer set for the next tick (app/tick_cadence.h).
    void scheduleTick();
    // Outcomes the tick must collect as soon as they come: a finished selection, saves.
    [[nodiscard]] bool workPending() const;
    // Work for a later tick: an icon the shell refused, a PNG workspace to give back.
    [[nodiscard]] bool slowWorkPending() const;
    [[nodiscard]] bool windowKeysRead() const { return visible() && active(); }
    void refreshTrayIcon();
    void showFirstStartNotice();
    static TrayIconRecord trayIconDesign();
    void captureKeys();
    bool captureDue();
    void windowShortcuts();
    void centreOnScreen();
    // A window wholly outside every monitor's work area is centred on the primary one; one partly
    // on a monitor's work area is moved wholly onto it.
    void bringIntoReach();

    struct SaveReport {
        FailedSave failure;
        std::string keptAt;
        bool autosaved;
    };
    [[nodiscard]] EventLog& log();
    void makeWriters(JobExecutor* jobs);
    void copyToClipboard(const PictureView& picture);
    void finishOutcome(AutosaveOutcome& outcome);
    void logFailedSave(const AutosaveOutcome& outcome);
    // The failed capture goes on show; one that lives only here keeps its place in the queue.
    void putOnShow(Capture capture, bool onlyInMemory);
    void keepWaiting(Capture capture);
    void showNextUnsaved();
    [[nodiscard]] std::string reportText(const std::vector<SaveReport>& reports);

    Platform& platform_;
    bool copyToClipboard_ = false;    // the tray menu's "Copy to clipboard", a stored setting
    bool captureNotice_ = false;      // the tray menu's "Notify after capture", a stored setting
    bool quitRequested_ = false;      // the close that follows ends the program
    WindowId applicationWindow_ = 0;  // owner of the shell's windows
    TForm1* viewer_ = nullptr;
    TForm3* selection_ = nullptr;
    bool firstTick_ = true;                       // cleared by FormInitialize
    Capture capture_;                             // the capture on show
    bool unsavedOnShow_ = false;                  // it failed its save and its recovery write: only here
    std::deque<Capture> unsaved_;                 // more of those, oldest first
    const void* manualSaveOf_ = nullptr;          // the pixels on show that Save is writing
    bool reportOpen_ = false;                     // a save-error report's box is open
    std::vector<SaveReport> reportsWaiting_;      // failures that came while it was open
    CapturePriority selectionPriority_;           // the open selection's capture priority
    std::deque<CapturePriority> savePriorities_;  // each save under way keeps its capture's priority
    std::unique_ptr<JobExecutor> autosaveJobs_;   // the writers' own threads, unless runWritersOn
    std::unique_ptr<JobExecutor> clipboardJobs_;
    std::unique_ptr<AutosaveWriter> autosaveWriter_;
    std::unique_ptr<ClipboardWriter> clipboardWriter_;
    bool autorunRefusalTold_ = false;   // the refused-autorun box was shown this run
    bool firstStartNoticeDue_ = false;  // no settings key at start: the keys are shown once
    std::string noticedPath_;           // the file of the balloon on show; empty for other balloons
    bool copyKeysHeld_ = false;         // Ctrl+C copies once per press, not on every tick it is held
    bool noDisplayTold_ = false;        // a capture found no display; said until one is back
    // Print Screen seen down since its last capture; a held key captures again at repeatAt_.
    bool settingsUnsavedReported_ = false;  // a settings key that cannot be written is said once
    void TellSettingsNotSaved();
    bool captureKeyHeld_ = false;
    std::uint64_t repeatAt_ = 0;
    KeyWatch keys_{platform_.keyboard};  // what the tick reads: the keys, and presses since the last tick
    bool listening_ = false;             // key events wake the tick; false: it polls every millisecond
    bool tickAsked_ = false;             // the next tick comes at once, whatever else there is to do
    bool initializing_ = false;          // FormInitialize runs: nothing starts the timer meanwhile
    TrayIcon trayIcon_{platform_.tray, trayIconDesign()};
    std::vector<std::string> fontList_;
};

}  // namespace pixmerle
