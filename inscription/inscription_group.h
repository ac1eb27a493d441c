#pragma once
// The " Imposing of an inscription: " group of the additional options page.
#include "ui/controls.h"

namespace pixmerle {

class InscriptionGroup {
public:
    explicit InscriptionGroup(ui::Control* page);

    ui::Panel GroupBox3;  // the group frame
    ui::CheckBox CheckBox13;  // "Add date and time in a format:"
    ui::ComboBox ComboBox4;   // date-and-time format list
    ui::ComboBox ComboBox6;   // font face list (index persisted)

    void CheckBox13Click();
};

}  // namespace pixmerle
