/*
 * Builds the inscription group with its layout, captions and defaults, and ties its controls to
 * the stored settings. The constructor gives two check boxes a basic click handler, which connect
 * later replaces with one that also recomposes the preview. The preview panel is more than a
 * picture: its font, colour and caption are the state that the stamp draws from. The font list is
 * filled first, then stored settings are applied, and initialize brings enabling and preview in
 * line with them. Since initialize measures text through the painter, connect has to run before
 * it.
 */
#include "inscription/inscription_group.h"

#include <string>

#include "core/product.h"
#include "ui/colors.h"

namespace pixmerle {

namespace {
// Shown to the user only: the chosen index, not this text, selects the pattern to expand, so both
// lists need the same order and length.
const std::vector<std::string> DateTimeFormats{
    "DD.MM.YY (HH:MM:SS)", "DD.MM.YY (HH:MM)", "DD.MM (HH:MM:SS)", "DD.MM (HH:MM)", "DD.MM.YY", "DD.MM",
    "HH:MM:SS (DD.MM.YY)", "HH:MM:SS (DD.MM)", "HH:MM (DD.MM.YY)", "HH:MM (DD.MM)", "HH:MM:SS", "HH:MM"};
// The chosen entry is parsed as an integer to get the font size, so each one must stay a bare
// number.
const std::vector<std::string> FontSizes{"8",  "10", "11", "12", "14", "16", "18", "20",
                                         "22", "24", "26", "28", "36", "48", "72"};

// Each style box shows its caption in the style it stands for.
ui::Font styleFont(bool bold, bool italic, bool underline, bool strikeOut) {
    return ui::Font{"Arial", 8, bold, italic, underline, strikeOut};
}
}  // namespace

// GroupBox3 is declared first in the class and so is constructed before the controls that take it
// as their parent.
InscriptionGroup::InscriptionGroup(ui::Control* page, ui::Control* window)
    : GroupBox3(page, "GroupBox3", {4, 156, 499, 186}, " Imposing of an inscription: ", ui::Kind::GroupBox),
      CheckBox7(&GroupBox3, "CheckBox7", {12, 18, 73, 17}, "Enabled"),
      CheckBox13(&GroupBox3, "CheckBox13", {152, 18, 181, 17}, "Add date and time in a format::"),
      ComboBox4(&GroupBox3, "ComboBox4", {336, 17, 153, 19}, DateTimeFormats, 0),
      Label1(&GroupBox3, "Label1", {16, 46, 0, 13}, "Text:"),
      Edit3(&GroupBox3, "Edit3", {56, 43, 431, 19},
            std::string("Created by: ") + product::Name + " v" + product::Version + " " + product::HomePage),
      Label15(&GroupBox3, "Label15", {16, 72, 0, 13}, "Font:"),
      ComboBox6(&GroupBox3, "ComboBox6", {56, 69, 197, 19}),
      BitBtn2(&GroupBox3, "BitBtn2", {260, 68, 229, 21}, "Setting place of inscription", ui::Kind::BitBtn),
      Label22(&GroupBox3, "Label22", {16, 98, 49, 13}, "Font Size:", false),
      ComboBox7(&GroupBox3, "ComboBox7", {69, 95, 49, 19}, FontSizes, 1),
      Label24(&GroupBox3, "Label24", {152, 98, 50, 13}, "Font Color:"),
      Panel6(&GroupBox3, "Panel6", {211, 95, 18, 18}),
      Label30(&GroupBox3, "Label30", {264, 98, 65, 13}, "Background:", false),
      Panel7(&GroupBox3, "Panel7", {334, 95, 18, 18}),
      CheckBox8(&GroupBox3, "CheckBox8", {376, 97, 81, 17}, "Transparent"),
      Label8(&GroupBox3, "Label8", {16, 121, 37, 13}, "Style:", false),
      C00(&GroupBox3, "C00", {76, 118, 53, 17}, "Bold"),
      C01(&GroupBox3, "C01", {178, 118, 51, 17}, "Italic", true),
      C02(&GroupBox3, "C02", {272, 118, 69, 17}, "Underline"),
      C03(&GroupBox3, "C03", {376, 118, 69, 17}, "StrikeOut"),
      Panel8(&GroupBox3, "Panel8", {5, 140, 489, 41}),
      CalcSizeLabel(window, "CalcSizeLabel", {4, 4, 0, 13}) {
    Edit3.setHint("Leave this field empty, if you want to add only date and time");
    Panel6.setColor(DefaultFontColor);
    Panel7.setColor(ui::color::Black);
    // The same bevels that a swatch returns to after a press, so a change here has to be made in
    // raisedLook too.
    for (ui::Panel* swatch : {&Panel6, &Panel7}) {
        swatch->setHint("Press here to choose colour");
        swatch->setBevels(ui::BevelCut::Raised, ui::BevelCut::None, 2);
        swatch->setTabStop(true);
    }
    C00.setFont(styleFont(true, false, false, false));
    C01.setFont(styleFont(false, true, false, false));
    C02.setFont(styleFont(false, false, true, false));
    C03.setFont(styleFont(false, false, false, true));
    Panel8.setColor(ui::color::Black);
    Panel8.setHint("Example of text");
    Panel8.setSingleBorder(true);
    // Only the face and size last from here: each composition copies this font and overwrites its
    // styles and colour from the controls.
    Panel8.setFont(ui::Font{"Arial", 10, false, true, false, false});
    // Never shown, yet its width and height place the stamp at the right, bottom or centre of a
    // picture.
    CalcSizeLabel.setVisible(false);
    CheckBox13.onClick = [this] { CheckBox13Click(); };
    CheckBox8.onClick = [this] { CheckBox8Click(); };
}

// The font step comes before the text step because composing copies the preview's font and
// measures with it. The other way round, the hidden label would keep the size of the text in the
// former face and size.
void InscriptionGroup::initialize() {
    InscriptionEnabled();
    ApplyPreviewFont();
    TextPreviewUpdateFormat();
}

// Selecting the first face before the settings load lets a stored index replace it afterwards.
void InscriptionGroup::showFonts(const std::vector<std::string>& fonts) {
    ComboBox6.setItems(fonts);
    ComboBox6.setItemIndex(0);
}

// Looks at the date box alone; InscriptionEnabled combines it with the group's own switch.
void InscriptionGroup::CheckBox13Click() { ComboBox4.setEnabled(CheckBox13.checked()); }

// White affects the preview only: while the box is checked, the stamp passes -1 to the painter
// instead of a colour.
void InscriptionGroup::CheckBox8Click() {
    if (CheckBox8.checked()) Panel7.setColor(ui::color::White);
}

// Loading and saving follow two separate numberings, so a row needs both positions. The step from
// 24 to 26 on loading, and from 26 to 28 on saving, leaves room for the place, which the placement
// panel's own rows supply. The rows point at this object's controls and are usable only while it
// lives.
SettingRows InscriptionGroup::settingRows() {
    // name, load position, save position, where the value lives
    return {
        {"InscriptionEnabled", 16, 18, &CheckBox7},
        {"EnableDateTime", 17, 19, &CheckBox13},
        {"DateTimeFormat", 18, 20, &ComboBox4},
        {"InscriptionText", 19, 21, &Edit3},
        {"InscriptionFontName", 20, 22, &ComboBox6},
        {"InscriptionFontSize", 21, 23, &ComboBox7},
        {"InscriptionFontColor", 22, 24, ColorSwatch{&Panel6}},
        {"InscriptionBackGroundColor", 23, 25, ColorSwatch{&Panel7}},
        {"InscriptionTransporent", 24, 26, &CheckBox8},
        {"InscriptionStyleBold", 26, 28, &C00},
        {"InscriptionStyleItalic", 27, 29, &C01},
        {"InscriptionStyleUnderline", 28, 30, &C02},
        {"InscriptionStyleBoldStrikeOut", 29, 31, &C03},
    };
}

}  // namespace pixmerle
