#pragma once
// The main window's stored settings: every row of the groups and of the window itself, loaded
// at start and saved at each hide, and the autorun entry written after them.
#include "platform/platform.h"
#include "settings/setting.h"

namespace pixmerle {

class TForm2;

class SettingsIo {
public:
    SettingsIo(TForm2& form, Platform& platform) : form_(form), platform_(platform) {}

    // False on a first start (no key, or one that cannot be opened): the defaults that depend on
    // the system are set then.
    bool LoadSettings();
    // Every stored setting: the groups' rows and the window's own, each once.
    [[nodiscard]] SettingRows settingRows();
    // What a value that cannot be written does: ends the save with the error box, or is left out.
    enum class SaveFailure { Report, SkipValue };
    bool SaveSettings(SaveFailure onFailure = SaveFailure::Report);  // false: the close stops
    // At start-up: a stored key that cannot be written is said at once (once per run), also to
    // a user who only ever uses the tray icon and would hear of it at a hide or quit only.
    void CheckSettingsWritable();
    // A refused autorun value is told once per run (a box), or not at all (log-off).
    enum class AutorunRefusal { Tell, Silent };
    void UpdateAutorun(AutorunRefusal onRefusal = AutorunRefusal::Tell);

private:
    void TellSettingsNotSaved();

    TForm2& form_;
    Platform& platform_;
    bool settingsUnsavedReported_ = false;  // a settings key that cannot be written is said once
    bool autorunRefusalTold_ = false;       // the refused-autorun box was shown this run
};

}  // namespace pixmerle
