#pragma once
// What a pinned picture does, by key and by its context menu's item.
#include <string>
#include <vector>

#include "core/language.h"
#include "platform/menus.h"

namespace pixmerle {

enum class PinCommand {
    None,
    Copy,      // Ctrl + C: the picture on the clipboard
    Save,      // Ctrl + S: the picture through the save dialog
    RealSize,  // Ctrl + 0: back to 100 %
    Close,     // Esc (and a double click)
};

// The command of a key (a virtual-key code) pressed in a pin, with Ctrl held or not.
[[nodiscard]] PinCommand PinCommandForKey(int key, bool ctrl);

// The context menu: its items in the language and the command of each, in the order Menus
// counts them.
struct PinMenu {
    std::vector<MenuItem> items;
    std::vector<PinCommand> commands;
};
[[nodiscard]] PinMenu PinContextMenu(Language language);
// The command of the item Menus returned (-1: none chosen).
[[nodiscard]] PinCommand PinMenuCommand(const PinMenu& menu, int chosen);

}  // namespace pixmerle
