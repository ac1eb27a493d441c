/*
 * Lays out the About page and wires its clickable elements, all in the constructor. The controls
 * sit on one panel, with fixed captions or values from product. Clicks and context menus pass a
 * link number to OpenLink and LinkPopup, while the event log's label goes straight to
 * ShowEventLog. Until connect has run these handlers have no platform and open nothing.
 */
#include "app/about_page.h"

#include <string>

#include "core/product.h"
#include "ui/colors.h"

namespace pixmerle {

namespace {
// The blue is the one bindHoverColors sets when the pointer leaves, so a label returns to its
// starting look. The hover handlers change the colour alone, and the underline stays.
ui::Font linkFont() {
    ui::Font font;
    font.underline = true;
    font.color = ui::color::Blue;
    return font;
}
}  // namespace

// Panel1 is declared first in the class, so it is built before the controls that take its address.
// The handlers capture this and the labels by reference: the page must stay where it was built.
// Label55 starts at 250, where Label20 ends (188 + 62).
AboutPage::AboutPage(ui::Control* page)
    : Panel1(page, "Panel1", {4, 6, 499, 338}),
      Image4(&Panel1, "Image4", {16, 12, 48, 48}),
      Image5(&Panel1, "Image5", {80, 8, 404, 60}),
      Label10(&Panel1, "Label10", {221, 78, 0, 13}, "Hot keys:"),
      Label38(&Panel1, "Label38", {235, 96, 34, 13}, "Main:"),
      Label32(&Panel1, "Label32", {24, 114, 0, 13}, "Print Screen"),
      Label34(&Panel1, "Label34", {136, 114, 139, 13}, "- screenshot of all screen", false),
      Label33(&Panel1, "Label33", {24, 130, 0, 13}, "Alt + Print Screen"),
      Label35(&Panel1, "Label35", {136, 130, 0, 13}, "- screenshot of active window"),
      Label37(&Panel1, "Label37", {24, 146, 0, 13}, "Ctrl + Print Screen"),
      Label36(&Panel1, "Label36", {136, 146, 0, 13}, "- Screenshot from area of the screen determined by the user"),
      Label39(&Panel1, "Label39", {117, 162, 0, 13}, "Shift + Print Screen"),
      Label40(&Panel1, "Label40", {225, 162, 172, 13}, "- Open program settings", false),
      Label41(&Panel1, "Label41", {92, 184, 333, 13},
              "At a choice of area of the screen for creation of screenshot:", false),
      Label42(&Panel1, "Label42", {150, 202, 0, 13}, "Enter"),
      Label43(&Panel1, "Label43", {200, 202, 0, 13}, "- Apply"),
      Label44(&Panel1, "Label44", {150, 218, 0, 13}, "Esc"),
      Label45(&Panel1, "Label45", {200, 218, 0, 13}, "- Cancel"),
      Label59(&Panel1, "Label59", {270, 202, 0, 13}, "R, A, N, T, X"),
      Label60(&Panel1, "Label60", {350, 202, 0, 13}, "- Marks"),
      Label61(&Panel1, "Label61", {270, 218, 0, 13}, "C, Ctrl + Z, Y"),
      Label62(&Panel1, "Label62", {350, 218, 0, 13}, "- Colour, undo, redo"),
      Label46(&Panel1, "Label46", {140, 240, 0, 13}, "Work with main window of this program:"),
      Label47(&Panel1, "Label47", {100, 258, 0, 13}, "Alt + V"),
      Label48(&Panel1, "Label48", {150, 258, 0, 13}, "- View"),
      Label49(&Panel1, "Label49", {270, 258, 0, 13}, "Ctrl + S"),
      Label51(&Panel1, "Label51", {320, 258, 0, 13}, "- Save"),
      Label52(&Panel1, "Label52", {100, 274, 0, 13}, "Alt + C"),
      Label50(&Panel1, "Label50", {150, 274, 0, 13}, "- Close"),
      Label54(&Panel1, "Label54", {270, 274, 0, 13}, "Ctrl + Q"),
      Label53(&Panel1, "Label53", {320, 274, 0, 13}, "- Quit"),
      Label20(&Panel1, "Label20", {188, 296, 62, 13}, "Build Date: ", false),
      Label55(&Panel1, "Label55", {250, 296, 0, 13}, product::BuildDate),
      Label56(&Panel1, "Label56", {16, 316, 0, 13}, std::string("E-mail: ") + product::AuthorMail),
      Label57(&Panel1, "Label57", {264, 316, 0, 13}, product::AuthorPage),
      Label58(&Panel1, "Label58", {16, 296, 0, 13}, "Event log") {
    Panel1.setColor(ui::color::White);
    Panel1.setBevels(ui::BevelCut::Lowered, ui::BevelCut::None);  // the page's frame
    Label10.setFont(ui::BoldFont());
    Label56.setFont(linkFont());
    Label57.setFont(linkFont());
    Label58.setFont(linkFont());
    // The handlers keep the number, not the address; LinkAddress is asked at each click.
    bindLink(Image5, BannerLink);
    bindLink(Label56, MailLink);
    bindLink(Label57, HomePageLink);
    bindHoverColors(Label56);
    bindHoverColors(Label57);
    // Wired without bindLink: the log has no link number, so this label gets no open/copy menu.
    Label58.setCursor(ui::Cursor::HandPoint);
    Label58.onClick = [this] { ShowEventLog(); };
    bindHoverColors(Label58);
}

}  // namespace pixmerle
