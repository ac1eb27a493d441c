#pragma once
// The main window: settings pages, preview page, tray icon and the poll loop.
#include <string>
#include <vector>

#include "app/about_page.h"
#include "app/main_settings_group.h"
#include "app/shared_state.h"
#include "app/tray_icon.h"
#include "capture/priority_group.h"
#include "capture/sound_group.h"
#include "inscription/inscription_group.h"
#include "inscription/placement.h"
#include "inscription/placement_panel.h"
#include "output/autosave_group.h"
#include "output/save_picture_dialog.h"
#include "platform/platform.h"
#include "platform/tray.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace pixmerle {

class TForm1;
class TForm3;

inline constexpr const char* ApplicationTitle = "Pixmerle";
inline constexpr unsigned TrayCallbackMessage = 1024;  // WM_USER

class TForm2 : public ui::Form {
public:
    TForm2(Platform& platform, SharedState& shared);

    // Creation handler: the single-instance guard, then the preparations.
    // False when another instance runs; start-up must end then.
    bool FormCreate(WindowId applicationWindow);
    // The other two windows exist only after this one.
    void attachWindows(TForm1& viewer, TForm3& selection);

    void Timer1Timer();
    void FormInitialize();

    // Commands the poll loop dispatches.
    // The grabs (capture/, output/create_screenshot.cpp): false when nothing was grabbed
    // (no foreground window, no memory); the capture is skipped then.
    bool ScreenShot();
    bool ScreenShotActiveWindow();
    void CreateScreenShot();
    // Pipeline steps and hooks, in the pipeline's order.
    void StampInscription();                       // the inscription's stamp
    void ShowPreviewPicture();                     // sizes and centres the preview image
    void ExecuteAfterSave(const std::string& path);  // the post-save action
    void Sound();                                  // the sound notice
    void Button11Click();                          // Browse for the WAVE file
    void RestoreCapturePriority();                 // normal again after a capture
    // The capture on the preview page, the main window shown (the pipeline without autosave).
    void ShowCaptureOnPreview();
    // The capture on the clipboard (after the stamp when "Copy to clipboard" is checked, and
    // Ctrl+C on the preview page). False when there was nothing to copy or the clipboard
    // stayed refused; nothing else depends on it.
    bool CopyCaptureToClipboard();
    // The save-error report; a failed autosave then shows its capture on the preview page.
    void ErrorSaveToFile();
    void CloseProgram();
    void ToggleCopyToClipboard();  // the tray menu's "Copy to clipboard"
    // At start-up: offers to take Print Screen back from the system's snipping tool.
    void AskForPrintScreenKey();
    void SaveToFile();
    void ShowSettingsPage();
    void ViewRealSize();
    void HandOverSelection();
    void OpenSelection();  // the frozen screen goes to the selection window, which opens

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
    [[nodiscard]] bool russianInterface() const;

    [[nodiscard]] const TrayIconRecord& trayIconRecord() const { return trayIcon_.record(); }
    // The shell rebuilt its notification area (TaskbarCreated): the next tick adds the icon.
    void TaskbarCreated() { trayIcon_.shellRestarted(); }
    [[nodiscard]] bool firstTick() const { return firstTick_; }

    // Deferred-initialisation steps that belong to the settings, sound, priority,
    // language and inscription groups.
    void LoadSettings();
    void PriorityChange();
    void SetLanguage();
    void ComboBox8Change();  // the language list: switches the interface at once
    void InscriptionEnabled();
    void TextPreviewUpdateFormat();
    // The inscription's handlers (inscription/preview_handlers.cpp, placement_handlers.cpp).
    void TextPreviewUpdate();
    void Panel6MouseDown();
    void Panel7MouseDown();
    void Panel6MouseUp();
    void Panel7MouseUp();
    void ComboBox6Select();
    void ComboBox7Select();
    void BitBtn2Click();     // opens the placement panel
    void PositionSelect();   // enables the offset controls the placement uses
    void Button8Click();     // OK: commits the offsets
    void Button9Click();     // Cancel, also the close box
    void Panel3MouseDown(int y);  // y in the panel; the title strip drags it
    void Panel3MouseMove();
    void Image7MouseMove();
    void Panel4MouseDown();
    void Panel4MouseUp();
    void SpeedButtonMouseDown(SpinDirection direction);
    void SpeedButtonMouseUp();
    void Timer2Timer();
    // Close-handler steps that belong to the capture, sound and settings groups.
    void EmptyCurrentScreenshot();
    void KeepSoundChoice();
    // What a value that cannot be written does: ends the save with the error box, or is left out.
    enum class SaveFailure { Report, SkipValue };
    bool SaveSettings(SaveFailure onFailure = SaveFailure::Report);  // false: the close stops
    void UpdateAutorun();
    void ShowViewer();

    ui::PageControl PageControl1;  // the four pages
    ui::TabSheet TabSheet1;        // page 0: preview (tab hidden until a capture is shown)
    ui::TabSheet TabSheet2;        // page 1: " Settings "
    ui::TabSheet TabSheet4;        // page 2: " Additional options "
    ui::TabSheet TabSheet3;        // page 3: " About program "
    ui::Panel ButtonBar;           // the bar below the pages
    ui::Bevel ButtonBarFrame;      // raised frame behind the buttons
    ui::Button Button7;            // "View"
    ui::Button Button1;            // "Save"
    ui::Button Button3;            // "Close"
    ui::Button Button2;            // "Quit"
    ui::Bevel Bevel1;              // sunken frame of the preview page
    ui::Image Image1;              // preview image: holds the current screenshot
    MainSettingsGroup mainSettings;  // on TabSheet2
    PriorityGroup priority;          // on TabSheet2
    SoundGroup sound;                // on TabSheet2
    AutosaveGroup autosave;          // on TabSheet4
    InscriptionGroup inscription;    // on TabSheet4
    AboutPage about;                 // on TabSheet3
    PlacementPanel placement;        // Panel3, above the pages, hidden until opened
    SavePictureDialogState SavePictureDialog1;
    ColorChoice ColorDialog1;  // the inscription colours' dialog: last colour and custom colours  // the manual save dialog's remembered state

    ui::Timer Timer1;  // the poll timer

    // Settings that live in variables rather than controls.
    std::string waveFilePath;
    int soundMode = 0;
    int insX = 15;
    int insY = 15;
    bool copyToClipboard = false;  // the tray menu's "Copy to clipboard"

private:
    void refreshTrayIcon();
    static TrayIconRecord trayIconDesign();
    void applyCapturePriority();
    void windowShortcuts();
    void centreOnScreen();
    // A window wholly outside every monitor's work area is centred on the primary one.
    void bringIntoReach();
    void applyPreviewFont();
    void bindInscription();
    void bindPlacement();
    bool chooseInscriptionColor(ui::Panel& swatch);
    void spinStep();
    void composeInscription(const LocalTime& moment);

    Platform& platform_;
    SharedState& shared_;
    WindowId applicationWindow_ = 0;  // owner of the shell's windows
    TForm1* viewer_ = nullptr;
    TForm3* selection_ = nullptr;
    bool firstTick_ = true;  // cleared by FormInitialize
    LocalTime captureMoment_;  // read when the capture's key was seen: the stamp's and the name's time
    bool copyKeysHeld_ = false;  // Ctrl+C copies once per press, not on every tick it is held
    int placementOnOpening_ = 3;  // restored by Cancel
    SpinDirection spinDirection_ = SpinDirection::None;
    TrayIcon trayIcon_{platform_.tray, trayIconDesign()};
    std::vector<std::string> fontList_;
};

}  // namespace pixmerle
