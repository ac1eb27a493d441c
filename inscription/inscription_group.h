#pragma once
// The " Imposing of an inscription: " group of the additional options page.
#include "ui/controls.h"

namespace pixmerle {

class InscriptionGroup {
public:
    // The measuring label lives on the main window itself, outside the pages.
    InscriptionGroup(ui::Control* page, ui::Control* window);

    ui::Panel GroupBox3;      // the group frame
    ui::CheckBox CheckBox7;   // "Enabled": the inscription on or off
    ui::CheckBox CheckBox13;  // "Add date and time in a format::"
    ui::ComboBox ComboBox4;   // date-and-time format list, 12 entries
    ui::Label Label1;         // "Text:"
    ui::Edit Edit3;           // inscription text (no length limit)
    ui::Label Label15;        // "Font:"
    ui::ComboBox ComboBox6;   // font face list (index persisted)
    ui::Button BitBtn2;       // "Setting place of inscription": opens the placement panel
    ui::Label Label22;        // "Font Size:"
    ui::ComboBox ComboBox7;   // font size list, 15 entries (index persisted)
    ui::Label Label24;        // "Font Color:"
    ui::Panel Panel6;         // font colour swatch
    ui::Label Label30;        // "Background:"
    ui::Panel Panel7;         // background colour swatch
    ui::CheckBox CheckBox8;   // "Transparent" background
    ui::Label Label8;         // "Style:"
    ui::CheckBox C00;         // "Bold"
    ui::CheckBox C01;         // "Italic"
    ui::CheckBox C02;         // "Underline"
    ui::CheckBox C03;         // "StrikeOut"
    ui::Panel Panel8;         // preview: holds the inscription text, font and background
    ui::Label CalcSizeLabel;  // hidden: measures the inscription text

    void CheckBox13Click();
    // Checking "Transparent" makes the background white; unchecking keeps the colour.
    void CheckBox8Click();
};

inline constexpr long DefaultFontColor = 15248245;  // RGB 117, 171, 232

}  // namespace pixmerle
