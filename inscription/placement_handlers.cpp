// The placement panel's handlers and the stamp on the current screenshot.
#include "app/main_form.h"
#include "inscription/composition.h"
#include "inscription/placement.h"
#include "settings/settings_store.h"

namespace pixmerle {

namespace {
constexpr int TitleStripHeight = 20;  // above the separator line

// The displays hold integers this code wrote; anything else reads as 0.
int displayValue(const ui::Panel& display) { return ParseInteger(display.caption()).value_or(0); }
}  // namespace

void TForm2::bindPlacement() {
    PlacementPanel& p = placement;
    p.ComboBox5.onSelect = [this] { PositionSelect(); };
    p.Button8.onClick = [this] { Button8Click(); };
    p.Button9.onClick = [this] { Button9Click(); };
    p.Panel4.onClick = [this] { Button9Click(); };
    p.Image6.onClick = [this] { Button9Click(); };
    p.Panel3.onMouseDown = [this](int, int, int y) { Panel3MouseDown(y); };
    p.Label21.onMouseDown = [this](int, int, int) { Panel3MouseDown(0); };
    p.Panel3.onMouseMove = [this](int, int, int) { Panel3MouseMove(); };
    p.Label21.onMouseMove = [this](int, int, int) { Panel3MouseMove(); };
    p.Image7.onMouseMove = [this](int, int, int) { Image7MouseMove(); };
    p.Panel4.onMouseDown = [this](int, int, int) { Panel4MouseDown(); };
    p.Panel4.onMouseUp = [this](int, int, int) { Panel4MouseUp(); };
    const auto spin = [this](ui::Button& button, SpinDirection direction) {
        button.onMouseDown = [this, direction](int, int, int) { SpeedButtonMouseDown(direction); };
        button.onMouseUp = [this](int, int, int) { SpeedButtonMouseUp(); };
    };
    spin(p.SpeedButton2, SpinDirection::HorizontalDown);
    spin(p.SpeedButton4, SpinDirection::VerticalDown);
    spin(p.SpeedButton1, SpinDirection::HorizontalUp);
    spin(p.SpeedButton3, SpinDirection::VerticalUp);
    p.Timer2.onTimer = [this] { Timer2Timer(); };
}

void TForm2::BitBtn2Click() {
    placementOnOpening_ = placement.ComboBox5.itemIndex();
    PositionSelect();
    placement.Panel3.setVisible(true);
}

void TForm2::PositionSelect() {
    PlacementPanel& p = placement;
    const auto state = OffsetControlsFor(p.ComboBox5.itemIndex());
    if (!state) return;
    p.Label25.setEnabled(state->heading);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&p.Label31, &p.SpeedButton2, &p.Panel9, &p.SpeedButton1})
        c->setEnabled(state->horizontal);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&p.Label26, &p.SpeedButton4, &p.Panel10, &p.SpeedButton3})
        c->setEnabled(state->vertical);
}

void TForm2::Button8Click() {
    placement.Panel3.setVisible(false);
    insX = displayValue(placement.Panel9);
    insY = displayValue(placement.Panel10);
}

void TForm2::Button9Click() {
    placement.Panel3.setVisible(false);
    placement.Panel9.setCaption(std::to_string(insX));
    placement.Panel10.setCaption(std::to_string(insY));
    placement.ComboBox5.setItemIndex(placementOnOpening_);
}

void TForm2::Panel3MouseDown(int y) {
    if (y < TitleStripHeight) moveByCaption(placement.Panel3);
}

void TForm2::Panel3MouseMove() { placement.Image7.setVisible(true); }
void TForm2::Image7MouseMove() { placement.Image7.setVisible(false); }
void TForm2::Panel4MouseDown() { placement.Panel4.setBevels(ui::BevelCut::Lowered, ui::BevelCut::None); }
void TForm2::Panel4MouseUp() { placement.Panel4.setBevels(ui::BevelCut::Raised, ui::BevelCut::None); }

void TForm2::SpeedButtonMouseDown(SpinDirection direction) {
    spinDirection_ = direction;
    spinStep();
    placement.Timer2.setEnabled(true);
}

void TForm2::SpeedButtonMouseUp() {
    spinDirection_ = SpinDirection::None;
    placement.Timer2.setInterval(SpinFirstDelay);
    placement.Timer2.setEnabled(false);
}

void TForm2::Timer2Timer() {
    placement.Timer2.setInterval(SpinRepeatDelay);
    spinStep();
}

void TForm2::spinStep() {
    ui::Panel* display = nullptr;
    bool up = false;
    switch (spinDirection_) {
        case SpinDirection::HorizontalDown: display = &placement.Panel9; break;
        case SpinDirection::VerticalDown: display = &placement.Panel10; break;
        case SpinDirection::HorizontalUp:
            display = &placement.Panel9;
            up = true;
            break;
        case SpinDirection::VerticalUp:
            display = &placement.Panel10;
            up = true;
            break;
        case SpinDirection::None: return;
    }
    const SpinResult result = SpinStep(displayValue(*display), up);
    display->setCaption(std::to_string(result.value));
    if (result.beep) platform_.dialogs.beep();
}

// The first step of every capture's pipeline: draws the preview state onto the capture. With
// the date shown, the inscription is composed and measured anew for the capture's own moment
// first, so the stamp (and the preview afterwards) carries that time, not the last touch's.
void TForm2::StampInscription() {
    const InscriptionGroup& g = inscription;
    if (!g.CheckBox7.checked()) return;
    const PictureView picture = platform_.screenshot.view();
    if (picture.empty()) return;
    if (g.CheckBox13.checked()) composeInscription(captureMoment_);
    const TextOrigin at = InscriptionOrigin(placement.ComboBox5.itemIndex(), picture.width, picture.height,
                                            g.CalcSizeLabel.width(), g.CalcSizeLabel.height(), insX, insY);
    const long background = g.CheckBox8.checked() ? -1 : g.Panel8.color();
    platform_.text.drawOnScreenshot(g.Panel8.caption(), ToTextFont(g.Panel8.font()), g.Panel8.font().color, background,
                                    at.x, at.y);
}

}  // namespace pixmerle
