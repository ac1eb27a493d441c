// The inscription group's handlers: composition, colours, face and size, enabling.
#include "app/main_form.h"
#include "inscription/composition.h"
#include "settings/settings_store.h"

namespace pixmerle {

namespace {
// The swatches' looks while pressed and at rest.
void pressLook(ui::Panel& swatch) { swatch.setBevels(ui::BevelCut::None, ui::BevelCut::Lowered, 2); }
void raisedLook(ui::Panel& swatch) { swatch.setBevels(ui::BevelCut::Raised, ui::BevelCut::None, 2); }
}  // namespace

void TForm2::bindInscription() {
    InscriptionGroup& g = inscription;
    const auto compose = [this] { TextPreviewUpdate(); };
    g.Edit3.onChange = compose;
    g.Edit3.onClick = compose;
    g.Edit3.onDblClick = compose;
    g.Edit3.onEnter = compose;
    g.Edit3.onExit = compose;
    for (ui::CheckBox* style : {&g.C00, &g.C01, &g.C02, &g.C03}) style->onClick = compose;
    g.Panel8.onClick = compose;
    g.Panel6.onMouseDown = [this](int, int, int) { Panel6MouseDown(); };
    g.Panel7.onMouseDown = [this](int, int, int) { Panel7MouseDown(); };
    g.Panel6.onMouseUp = [this](int, int, int) { Panel6MouseUp(); };
    g.Panel7.onMouseUp = [this](int, int, int) { Panel7MouseUp(); };
    g.CheckBox8.onClick = [this] {
        inscription.CheckBox8Click();
        TextPreviewUpdateFormat();
    };
    g.ComboBox7.onSelect = [this] { ComboBox7Select(); };
    g.ComboBox6.onSelect = [this] { ComboBox6Select(); };
    g.CheckBox13.onClick = [this] {
        inscription.CheckBox13Click();
        TextPreviewUpdateFormat();
    };
    g.ComboBox4.onSelect = compose;
    g.CheckBox7.onClick = [this] { InscriptionEnabled(); };
    g.BitBtn2.onClick = [this] { BitBtn2Click(); };
    bindPlacement();
}

void TForm2::TextPreviewUpdate() { TextPreviewUpdateFormat(); }

// Every composition from the controls reads the clock anew.
void TForm2::TextPreviewUpdateFormat() {
    composeInscription(inscription.CheckBox13.checked() ? platform_.clock.now() : LocalTime{});
}

void TForm2::composeInscription(const LocalTime& moment) {
    InscriptionGroup& g = inscription;
    InscriptionSource source;
    source.bold = g.C00.checked();
    source.italic = g.C01.checked();
    source.underline = g.C02.checked();
    source.strikeOut = g.C03.checked();
    source.fontColor = g.Panel6.color();
    source.backgroundColor = g.Panel7.color();
    source.text = g.Edit3.text();
    source.withDateTime = g.CheckBox13.checked();
    source.formatIndex = g.ComboBox4.itemIndex();
    // The separator is read anew at every composition that shows the date.
    const std::string separator = source.withDateTime ? platform_.system.timeSeparator() : std::string(":");
    const InscriptionLook look = ComposeInscription(source, moment, separator);

    ui::Font font = g.Panel8.font();
    font.bold = look.bold;
    font.italic = look.italic;
    font.underline = look.underline;
    font.strikeOut = look.strikeOut;
    font.color = look.textColor;
    g.Panel8.setFont(font);
    g.Panel8.setColor(look.background);
    g.Panel8.setCaption(look.text);

    g.CalcSizeLabel.setFont(font);
    g.CalcSizeLabel.setCaption(look.text);
    const TextExtent size = platform_.text.measure(look.text, ToTextFont(font));
    g.CalcSizeLabel.setBounds({g.CalcSizeLabel.left(), g.CalcSizeLabel.top(), size.width, size.height});
}

void TForm2::InscriptionEnabled() {
    InscriptionGroup& g = inscription;
    const bool on = g.CheckBox7.checked();
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &g.BitBtn2, &g.CheckBox13, &g.Label1, &g.Edit3, &g.Label15, &g.ComboBox6, &g.Label22, &g.ComboBox7,
             &g.Label24, &g.Panel6, &g.Label30, &g.Panel7, &g.CheckBox8, &g.Label8, &g.C00, &g.C01, &g.C02, &g.C03,
             &g.Panel8})
        c->setEnabled(on);
    g.ComboBox4.setEnabled(on && g.CheckBox13.checked());
}

void TForm2::Panel6MouseDown() { pressLook(inscription.Panel6); }
void TForm2::Panel7MouseDown() { pressLook(inscription.Panel7); }

// One dialog state serves both swatches: it opens on the colour last chosen in either.
bool TForm2::chooseInscriptionColor(ui::Panel& swatch) {
    raisedLook(swatch);
    if (!platform_.dialogs.chooseColor(handle(), ColorDialog1)) return false;
    swatch.setColor(ColorDialog1.color);
    return true;
}

void TForm2::Panel6MouseUp() {
    if (chooseInscriptionColor(inscription.Panel6)) TextPreviewUpdateFormat();
}

void TForm2::Panel7MouseUp() {
    if (!chooseInscriptionColor(inscription.Panel7)) return;
    if (inscription.CheckBox8.checked()) inscription.CheckBox8.setChecked(false);  // runs its click handler
    TextPreviewUpdateFormat();
}

void TForm2::ComboBox6Select() {
    ui::Font font = inscription.Panel8.font();
    font.name = inscription.ComboBox6.text();
    inscription.Panel8.setFont(font);
    TextPreviewUpdateFormat();
}

void TForm2::ComboBox7Select() {
    ui::Font font = inscription.Panel8.font();
    font.size = ParseInteger(inscription.ComboBox7.text()).value_or(font.size);
    inscription.Panel8.setFont(font);
    TextPreviewUpdateFormat();
}

// The start-up step: the listed face (none listed keeps the built-in "Arial") and size; a
// stored size index outside the list falls back to item 1, 10 points.
void TForm2::applyPreviewFont() {
    InscriptionGroup& g = inscription;
    if (g.ComboBox7.itemIndex() < 0) g.ComboBox7.setItemIndex(1);
    ui::Font font = g.Panel8.font();
    if (const std::string face = g.ComboBox6.text(); !face.empty()) font.name = face;
    font.size = ParseInteger(g.ComboBox7.text()).value_or(10);
    g.Panel8.setFont(font);
}

}  // namespace pixmerle
