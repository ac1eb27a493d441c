// The inscription group's handlers: composition, colours, face and size, enabling, the stamp.
#include <initializer_list>

#include "core/parse_integer.h"
#include "inscription/composition.h"
#include "inscription/inscription_group.h"
#include "inscription/placement.h"
#include "platform/system.h"
#include "platform/text_painter.h"

namespace pixmerle {

namespace {
// The swatches' looks while pressed and at rest.
void pressLook(ui::Panel& swatch) { swatch.setBevels(ui::BevelCut::None, ui::BevelCut::Lowered, 2); }
// Has to agree with the bevels set in the group's constructor, or a swatch would look different
// after its first press.
void raisedLook(ui::Panel& swatch) { swatch.setBevels(ui::BevelCut::Raised, ui::BevelCut::None, 2); }
}  // namespace

// Stores addresses only, so the services, the owner and the placement panel must outlive the
// group's use of them. Composing, choosing a colour and stamping use these pointers without a null
// check, so this call has to come before any of them.
void InscriptionGroup::connect(const InscriptionServices& services, const ui::Form& owner, PlacementPanel& placement) {
    clock_ = &services.clock;
    system_ = &services.system;
    text_ = &services.text;
    dialogs_ = &services.dialogs;
    owner_ = &owner;
    placement_ = &placement;
    const auto compose = [this] { TextPreviewUpdate(); };
    // Besides changes of the text, clicking, entering or leaving the field recomposes too, which
    // brings a shown time up to date.
    Edit3.onChange = compose;
    Edit3.onClick = compose;
    Edit3.onDblClick = compose;
    Edit3.onEnter = compose;
    Edit3.onExit = compose;
    for (ui::CheckBox* style : {&C00, &C01, &C02, &C03}) style->onClick = compose;
    Panel8.onClick = compose;
    Panel6.onMouseDown = [this](int, int, int) { Panel6MouseDown(); };
    Panel7.onMouseDown = [this](int, int, int) { Panel7MouseDown(); };
    Panel6.onMouseUp = [this](int, int, int) { Panel6MouseUp(); };
    Panel7.onMouseUp = [this](int, int, int) { Panel7MouseUp(); };
    // Space or Enter on a focused swatch: the dialog, as a click opens it.
    Panel6.onActivate = [this] { Panel6MouseUp(); };
    // Skips the pressed look, since no mouse button went down; chooseColor sets the raised look in
    // either case.
    Panel7.onActivate = [this] { Panel7MouseUp(); };
    // Takes the place of the constructor's handler. The background is whitened first so that the
    // composition after it already picks up the new colour.
    CheckBox8.onClick = [this] {
        CheckBox8Click();
        TextPreviewUpdateFormat();
    };
    ComboBox7.onSelect = [this] { ComboBox7Select(); };
    ComboBox6.onSelect = [this] { ComboBox6Select(); };
    // Also replaces a handler set in the constructor, keeping its enabling of the format list and
    // adding the new text.
    CheckBox13.onClick = [this] {
        CheckBox13Click();
        TextPreviewUpdateFormat();
    };
    ComboBox4.onSelect = compose;
    CheckBox7.onClick = [this] { InscriptionEnabled(); };
    BitBtn2.onClick = [this] { BitBtn2Click(); };
}

// Every composition from the controls reads the clock anew.
void InscriptionGroup::TextPreviewUpdateFormat() { compose(CheckBox13.checked() ? clock_->now() : LocalTime{}); }

// Gathers the control values, has them composed, and writes the result both to the preview and to
// the hidden measuring label. The two must be updated together: the stamp takes text, font and
// colour from the one and the size from the other.
void InscriptionGroup::compose(const LocalTime& moment) {
    InscriptionSource source;
    source.bold = C00.checked();
    source.italic = C01.checked();
    source.underline = C02.checked();
    source.strikeOut = C03.checked();
    source.fontColor = Panel6.color();
    source.backgroundColor = Panel7.color();
    source.text = Edit3.text();
    source.withDateTime = CheckBox13.checked();
    source.formatIndex = ComboBox4.itemIndex();
    // The separator is read anew at every composition that shows the date.
    const std::string separator = source.withDateTime ? system_->timeSeparator() : std::string(":");
    const InscriptionLook look = ComposeInscription(source, moment, separator);

    // Starting from the present font keeps the face and size, which are not read from their lists
    // here; the select handlers have stored them in Panel8.
    ui::Font font = Panel8.font();
    font.bold = look.bold;
    font.italic = look.italic;
    font.underline = look.underline;
    font.strikeOut = look.strikeOut;
    font.color = look.textColor;
    Panel8.setFont(font);
    Panel8.setColor(look.background);
    Panel8.setCaption(look.text);

    CalcSizeLabel.setFont(font);
    CalcSizeLabel.setCaption(look.text);
    // Measured by the same painter and with the same font that later draw the stamp, so the size
    // fits what is drawn.
    const TextExtent size = text_->measure(look.text, ToTextFont(font));
    CalcSizeLabel.setBounds({CalcSizeLabel.left(), CalcSizeLabel.top(), size.width, size.height});
}

// CheckBox7 is left out of the list, since disabling it would leave no way to switch the group on
// again.
void InscriptionGroup::InscriptionEnabled() {
    const bool on = CheckBox7.checked();
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &BitBtn2, &CheckBox13, &Label1, &Edit3, &Label15, &ComboBox6, &Label22, &ComboBox7, &Label24, &Panel6,
             &Label30, &Panel7, &CheckBox8, &Label8, &C00, &C01, &C02, &C03, &Panel8})
        c->setEnabled(on);
    // The format list depends on two switches, so it is handled apart: with the group on but the
    // date off it stays disabled.
    ComboBox4.setEnabled(on && CheckBox13.checked());
}

void InscriptionGroup::Panel6MouseDown() { pressLook(Panel6); }
void InscriptionGroup::Panel7MouseDown() { pressLook(Panel7); }

// One dialog state serves both swatches: it opens on the colour last chosen in either.
bool InscriptionGroup::chooseColor(ui::Panel& swatch) {
    // Raised before the dialog opens, so that a cancelled choice also leaves the swatch at rest.
    raisedLook(swatch);
    if (!dialogs_->chooseColor(owner_->handle(), ColorDialog1)) return false;
    swatch.setColor(ColorDialog1.color);
    return true;
}

// A cancelled dialog changes no colour, so nothing is recomposed.
void InscriptionGroup::Panel6MouseUp() {
    if (chooseColor(Panel6)) TextPreviewUpdateFormat();
}

void InscriptionGroup::Panel7MouseUp() {
    if (!chooseColor(Panel7)) return;
    // A chosen background would have no effect on the stamp while "Transparent" is checked. Its
    // handler finds the box already unchecked and so does not whiten the new colour. The call
    // below is still needed for when the box was clear and no handler ran.
    if (CheckBox8.checked()) CheckBox8.setChecked(false);  // runs its click handler
    TextPreviewUpdateFormat();
}

// The face has to be stored in the preview's font before composing, because that is where the
// composition takes it from.
void InscriptionGroup::ComboBox6Select() {
    ui::Font font = Panel8.font();
    font.name = ComboBox6.text();
    Panel8.setFont(font);
    TextPreviewUpdateFormat();
}

void InscriptionGroup::ComboBox7Select() {
    ui::Font font = Panel8.font();
    // A text that is no number keeps the present size.
    font.size = ParseInteger(ComboBox7.text()).value_or(font.size);
    Panel8.setFont(font);
    TextPreviewUpdateFormat();
}

// Sets the font without composing or measuring; initialize does that right after.
void InscriptionGroup::ApplyPreviewFont() {
    // Comes first because the size below is read from the selected item's text.
    if (ComboBox7.itemIndex() < 0) ComboBox7.setItemIndex(1);
    ui::Font font = Panel8.font();
    if (const std::string face = ComboBox6.text(); !face.empty()) font.name = face;
    font.size = ParseInteger(ComboBox7.text()).value_or(10);
    Panel8.setFont(font);
}

// With the date shown, the inscription is composed and measured anew for the capture's own
// moment first, so the stamp (and the preview afterwards) carries that time, not the last touch's.
void InscriptionGroup::StampInscription(Capture& capture) {
    // With the inscription off the capture passes through unchanged.
    if (!CheckBox7.checked()) return;
    const PictureView picture = capture.view();
    // Checked before composing, so an empty picture leaves the preview as it was.
    if (picture.empty()) return;
    if (CheckBox13.checked()) compose(capture.moment());
    // Uses the committed offsets, not numbers still being edited in an open panel. With the date
    // off, the label's size comes from the last composition, which the handlers for text, style,
    // face and size keep current.
    const TextOrigin at =
        InscriptionOrigin(placement_->ComboBox5.itemIndex(), picture.width, picture.height, CalcSizeLabel.width(),
                          CalcSizeLabel.height(), placement_->insX, placement_->insY);
    // -1 takes the place of a colour for a transparent background; otherwise the text cell is
    // given the preview's own background.
    const long background = CheckBox8.checked() ? -1 : Panel8.color();
    text_->draw(capture, Panel8.caption(), ToTextFont(Panel8.font()), Panel8.font().color, background, at.x, at.y);
}

}  // namespace pixmerle
