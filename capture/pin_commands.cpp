/*
 * Turns keys and context menu choices into the same set of pin commands, so that both ways of
 * asking end in one place. The menu is built as two parallel lists, items and commands, and a
 * chosen index is looked up in the second.
 */
#include "capture/pin_commands.h"

#include <cstddef>
#include <string_view>

#include "i18n/text_table.h"

namespace pixmerle {

namespace {

// Virtual-key codes: letters and digits are their own characters.
constexpr int PinEscapeKey = 0x1B;   // VK_ESCAPE
constexpr int PinNumpad0Key = 0x60;  // VK_NUMPAD0

}  // namespace

PinCommand PinCommandForKey(int key, bool ctrl) {
    // Tested before Ctrl, so Esc closes the pin whether Ctrl is held or not.
    if (key == PinEscapeKey) return PinCommand::Close;
    if (!ctrl) return PinCommand::None;
    switch (key) {
        case 'C': return PinCommand::Copy;
        case 'S': return PinCommand::Save;
        case '0':
        case PinNumpad0Key: return PinCommand::RealSize;
        default: return PinCommand::None;
    }
}

PinMenu PinContextMenu(Language language) {
    PinMenu menu;
    const auto item = [&](std::string_view component, std::string shortcut, PinCommand command) {
        MenuItem& added = menu.items.emplace_back();
        added.caption = i18n::TableText("PixmerlePin", component, i18n::Prop::MenuCaption, language);
        added.shortcut = std::move(shortcut);
        menu.commands.push_back(command);
    };
    item("PinCopy", "Ctrl+C", PinCommand::Copy);
    item("PinSave", "Ctrl+S", PinCommand::Save);
    item("PinRealSize", "Ctrl+0", PinCommand::RealSize);
    menu.items.emplace_back().separator = true;
    // The separator takes an index too. Without this entry Close, at index 4, would be looked up
    // in the wrong place.
    menu.commands.push_back(PinCommand::None);
    item("PinClose", "Esc", PinCommand::Close);
    return menu;
}

PinCommand PinMenuCommand(const PinMenu& menu, int chosen) {
    // The negative test must precede the cast, which would turn -1 into a huge index.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= menu.commands.size()) return PinCommand::None;
    return menu.commands[static_cast<std::size_t>(chosen)];
}

}  // namespace pixmerle
