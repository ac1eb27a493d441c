#pragma once
// The " About program " page: pictures, the hot keys, the build date and the links.
#include <string>

#include "core/language.h"
#include "platform/platform.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace pixmerle {

// The page's link elements by number; 0: none yet.
enum AboutLink : int { NoLink = 0, BannerLink = 1, MailLink = 2, HomePageLink = 3 };

class AboutPage {
public:
    explicit AboutPage(ui::Control* page);
    // The links' platform: the window the shell's windows belong to, and the interface language.
    void connect(Platform& platform, const ui::Form& owner, InterfaceLanguage language);

    // What an element leads to: a web address, or the mailto: link of the author's address.
    [[nodiscard]] static std::string LinkAddress(int element);
    void OpenLink(int element);                   // a click on the element
    void LinkPopup(int element, ScreenPoint at);  // its context menu
    void LinkMenuOpenClick();                     // the menu's first item: open
    void LinkMenuCopyClick();                     // the menu's last item: copy, then beep
    // Label58's click: the event log shown in its folder (the folder alone while nothing is logged).
    void ShowEventLog();
    // The element whose context menu opened last.
    [[nodiscard]] int rememberedElement() const { return rememberedElement_; }

    ui::Panel Panel1;   // white framed panel filling the page
    ui::Image Image4;   // the program's picture
    ui::Image Image5;   // banner: link to the program's home page
    ui::Label Label10;  // "Hot keys:"
    ui::Label Label38;  // "Main:"
    ui::Label Label32;  // "Print Screen"
    ui::Label Label34;  // "- screenshot of all screen"
    ui::Label Label33;  // "Alt + Print Screen"
    ui::Label Label35;  // "- screenshot of active window"
    ui::Label Label37;  // "Ctrl + Print Screen"
    ui::Label Label36;  // "- Screenshot from area of the screen determined by the user"
    ui::Label Label39;  // "Shift + Print Screen"
    ui::Label Label40;  // "- Open program settings"
    ui::Label Label41;  // "At a choice of area of the screen for creation of screenshot:"
    ui::Label Label42;  // "Enter"
    ui::Label Label43;  // "- Apply"
    ui::Label Label44;  // "Esc"
    ui::Label Label45;  // "- Cancel"
    ui::Label Label59;  // "R, A, N, T, X": the marks' tools
    ui::Label Label60;  // "- Marks"
    ui::Label Label61;  // "C, Ctrl + Z, Ctrl + Y"
    ui::Label Label62;  // "- Colour, undo, redo"
    ui::Label Label46;  // "Work with main window of this program:"
    ui::Label Label47;  // "Alt + V"
    ui::Label Label48;  // "- View"
    ui::Label Label49;  // "Ctrl + S"
    ui::Label Label51;  // "- Save"
    ui::Label Label52;  // "Alt + C"
    ui::Label Label50;  // "- Close"
    ui::Label Label54;  // "Ctrl + Q"
    ui::Label Label53;  // "- Quit"
    ui::Label Label20;  // "Build Date: "
    ui::Label Label55;  // the build date, right after Label20
    ui::Label Label56;  // "E-mail: " and the author's address: mailto link
    ui::Label Label57;  // the author's home page: link
    ui::Label Label58;  // "Event log": link to the folder of the program's event log

private:
    void bindLink(ui::Control& element, int number);
    static void bindHoverColors(ui::Label& label);

    Platform* platform_ = nullptr;
    const ui::Form* owner_ = nullptr;
    InterfaceLanguage language_;
    int rememberedElement_ = NoLink;
};

}  // namespace pixmerle
