#include "app/main_settings_group.h"

namespace pixmerle {

MainSettingsGroup::MainSettingsGroup(ui::Control* page)
    : GroupBox2(page, "GroupBox2", {4, 4, 499, 141}, " Main settings: ", ui::Kind::GroupBox),
      CheckBox3(&GroupBox2, "CheckBox3", {12, 20, 113, 17}, "Icon in system tray", true) {}

}  // namespace pixmerle
