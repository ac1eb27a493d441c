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
    bool radio = false;    // with `checked`: a bullet, one choice of several
    // Opens as a submenu; its items are numbered after this one (see Menus).
    std::vector<MenuItem> submenu{};
};

class Menus {
public:
    virtual ~Menus() = default;
    // Brings the owner to the foreground, shows the menu at the point, waits for it to
    // close and posts WM_NULL to the owner (so a later menu opens and closes properly).
    // Returns the chosen item's index, or -1. Items are counted depth first: an item with a
    // submenu, then its submenu's items, then the next item.
    virtual int trackTrayMenu(WindowId owner, const std::vector<MenuItem>& items, ScreenPoint at) = 0;
    // A plain context menu; returns the chosen item's index, or -1.
    virtual int trackMenu(WindowId owner, const std::vector<MenuItem>& items, ScreenPoint at) = 0;
};

}  // namespace pixmerle
