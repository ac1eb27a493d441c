#pragma once
// The " Main settings: " group of the settings page.
#include "ui/controls.h"

namespace pixmerle {

class MainSettingsGroup {
public:
    explicit MainSettingsGroup(ui::Control* page);

    ui::Panel GroupBox2;    // the group frame
    ui::CheckBox CheckBox3; // "Icon in system tray"
};

}  // namespace pixmerle
