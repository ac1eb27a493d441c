#pragma once
// The main window: settings pages, preview page, tray icon and the poll loop; it owns the
// capture pipeline and the stored settings and asks them.
#include <string>
#include <vector>

#include "app/about_page.h"
#include "app/capture_keys.h"
#include "app/capture_pipeline.h"
#include "app/key_watch.h"
#include "app/main_settings_group.h"
#include "app/pin_board.h"
#include "app/settings_io.h"
#include "app/tray_icon.h"
#include "capture/hdr_capture_option.h"
#include "capture/priority_group.h"
#include "capture/sound_group.h"
#include "core/language.h"
#include "core/product.h"
#include "inscription/inscription_group.h"
#include "inscription/placement_panel.h"
#include "output/autosave_group.h"
#include "output/save_picture_dialog.h"
#include "platform/key_events.h"
#include "platform/platform.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace pixmerle {

class TForm1;
class TForm3;
namespace testing {
class StartedApp;
}

inline constexpr const char* ApplicationTitle = product::Name;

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

    // Everything a capture does after its request (app/capture_pipeline.h).
    [[nodiscard]] CapturePipeline& pipeline() { return pipeline_; }
    // The pictures pinned on the screen (app/pin_board.h).
    [[nodiscard]] PinBoard& pins() { return pins_; }
    // The tray menu's "Pin the last capture": the capture on show, else the last one autosaved.
    void PinLastCapture();
    // The capture on the preview page, the main window shown.
    void ShowCaptureOnPreview();
    void CloseProgram();
    // Another program (the installer, before it replaces this one) asks it to end: as Quit
    // does without its question; an open selection is cancelled first so that the settings
    // are saved and the icon goes.
    void QuitOnRequest();
    void ShowSettingsPage();
    // The capture on show in the real-size viewer, when there is one (View, Alt + V).
    void ViewRealSize();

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

    // The stored settings and autorun (app/settings_io.h).
    [[nodiscard]] SettingsIo& settings() { return settings_; }
    // The interface language of all three windows (app/set_language.cpp); the language list
    // switches it at once.
    void SetLanguage();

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
    void windowShortcuts();

    Platform& platform_;
    bool quitRequested_ = false;  // the close that follows ends the program
    TForm1* viewer_ = nullptr;
    TForm3* selection_ = nullptr;
    bool firstTick_ = true;              // cleared by FormInitialize
    bool firstStartNoticeDue_ = false;   // no settings key at start: the keys are shown once
    bool copyKeysHeld_ = false;          // Ctrl+C copies once per press, not on every tick it is held
    CaptureKeyPress printScreen_;        // when a Print Screen held down acts
    KeyWatch keys_{platform_.keyboard};  // what the tick reads: the keys, and presses since the last tick
    bool listening_ = false;             // key events wake the tick; false: it polls every millisecond
    bool tickAsked_ = false;             // the next tick comes at once, whatever else there is to do
    bool initializing_ = false;          // FormInitialize runs: nothing starts the timer meanwhile
    TrayIcon trayIcon_{platform_.tray, MainTrayIcon()};
    CapturePipeline pipeline_;
    PinBoard pins_{platform_, *this, [this] { return interfaceLanguage(); }};
    SettingsIo settings_{*this, platform_};
    std::vector<std::string> fontList_;
};

}  // namespace pixmerle
