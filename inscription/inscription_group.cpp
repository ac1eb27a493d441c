#include "inscription/inscription_group.h"

namespace pixmerle {

InscriptionGroup::InscriptionGroup(ui::Control* page)
    : GroupBox3(page, "GroupBox3", {4, 156, 499, 186}, " Imposing of an inscription: ", ui::Kind::GroupBox),
      CheckBox13(&GroupBox3, "CheckBox13", {152, 18, 181, 17}, "Add date and time in a format:"),
      ComboBox4(&GroupBox3, "ComboBox4", {336, 17, 153, 19}),
      ComboBox6(&GroupBox3, "ComboBox6", {56, 69, 197, 19}) {
    CheckBox13.onClick = [this] { CheckBox13Click(); };
}

void InscriptionGroup::CheckBox13Click() { ComboBox4.setEnabled(CheckBox13.checked()); }

}  // namespace pixmerle
