#pragma once
// Pop-up menus.
#include <string>
#include <vector>

#include "platform/screen.h"

namespace pixmerle {

enum class MenuPicture { None, Settings, About, Quit };

struct MenuItem {
    std::string caption;   // shown as is: no access keys
    std::string shortcut;  // right-aligned text, e.g. "Enter"
    bool separator = false;
    bool isDefault = false;  // drawn bold
    bool enabled = true;
    MenuPicture picture = MenuPicture::None;
    bool checked = false;  // a check mark where the picture would be
};

class Menus {
public:
    virtual ~Menus() = default;
    // Brings the owner to the foreground, shows the menu at the point, waits for it to
    // close and posts WM_NULL to the owner (so a later menu opens and closes properly).
    // Returns the chosen item's index, or -1.
    virtual int trackTrayMenu(WindowId owner, const std::vector<MenuItem>& items, ScreenPoint at) = 0;
    // A plain context menu; returns the chosen item's index, or -1.
    virtual int trackMenu(WindowId owner, const std::vector<MenuItem>& items, ScreenPoint at) = 0;
};

}  // namespace pixmerle
