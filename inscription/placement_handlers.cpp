// The placement panel's handlers: opening, OK and Cancel, dragging, the spin buttons.
#include <initializer_list>
#include <string>

#include "core/parse_integer.h"
#include "inscription/placement_panel.h"
#include "platform/dialogs.h"

namespace pixmerle {

namespace {
// Matches the top of Bevel3, the line under the title.
constexpr int TitleStripHeight = 20;  // above the separator line

// The displays hold integers this code wrote; anything else reads as 0.
int displayValue(const ui::Panel& display) { return ParseInteger(display.caption()).value_or(0); }
}  // namespace

// Keeps a pointer without owning the object, which must outlive the panel's use of it.
void PlacementPanel::connect(Dialogs& dialogs) { dialogs_ = &dialogs; }

// Leaves the displays alone. ShowCommittedOffsets has to follow once the settings are loaded,
// otherwise the panel shows older numbers and OK would commit them.
void PlacementPanel::Reset() {
    Panel3.setLeft(HomeLeft);
    Panel3.setTop(HomeTop);
    insX = 15;
    insY = 15;
}

void PlacementPanel::ShowCommittedOffsets() {
    Panel9.setCaption(std::to_string(insX));
    Panel10.setCaption(std::to_string(insY));
}

// The place needs remembering because a choice in the list counts at once: the stamp reads
// ComboBox5 directly, even while the panel is open. The offsets need no copy, as edits stay in the
// displays until OK.
void PlacementPanel::Open() {
    placementOnOpening_ = ComboBox5.itemIndex();
    PositionSelect();
    Panel3.setVisible(true);
}

void PlacementPanel::PositionSelect() {
    const auto state = OffsetControlsFor(ComboBox5.itemIndex());
    // With nothing selected the controls keep the enabled state they had.
    if (!state) return;
    Label25.setEnabled(state->heading);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label31, &SpeedButton2, &Panel9, &SpeedButton1})
        c->setEnabled(state->horizontal);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label26, &SpeedButton4, &Panel10, &SpeedButton3})
        c->setEnabled(state->vertical);
}

// Only the offsets are copied; the place is already in effect through the list.
void PlacementPanel::Button8Click() {
    Panel3.setVisible(false);
    insX = displayValue(Panel9);
    insY = displayValue(Panel10);
}

// Undoes both kinds of edit: the displays are rewritten from the untouched insX and insY, and the
// list returns to the place remembered by Open.
void PlacementPanel::Button9Click() {
    Panel3.setVisible(false);
    ShowCommittedOffsets();
    ComboBox5.setItemIndex(placementOnOpening_);
}

void PlacementPanel::Panel3MouseDown(int y) {
    if (y < TitleStripHeight) window_->moveByCaption(Panel3);
}

// The two crosses lie on the same spot. Moving over Image7 hides it and uncovers the red Image6;
// moving over the panel or its title afterwards brings Image7 back.
void PlacementPanel::Panel3MouseMove() { Image7.setVisible(true); }
void PlacementPanel::Image7MouseMove() { Image7.setVisible(false); }
void PlacementPanel::Panel4MouseDown() { Panel4.setBevels(ui::BevelCut::Lowered, ui::BevelCut::None); }
void PlacementPanel::Panel4MouseUp() { Panel4.setBevels(ui::BevelCut::Raised, ui::BevelCut::None); }

// The direction is set first because spinStep reads it. The step is taken at once, so a short
// click changes the offset by one without waiting for the timer.
void PlacementPanel::SpeedButtonMouseDown(SpinDirection direction) {
    spinDirection_ = direction;
    spinStep();
    Timer2.setEnabled(true);
}

// The first tick shortened the interval to 40 ms. Without putting back the long delay, the next
// press would start repeating almost immediately.
void PlacementPanel::SpeedButtonMouseUp() {
    spinDirection_ = SpinDirection::None;
    Timer2.setInterval(SpinFirstDelay);
    Timer2.setEnabled(false);
}

// Counting nominal times, a button held for one second steps on the press, at 500 ms and then
// every 40 ms up to 980 ms: 1 + 13 = 14 steps.
void PlacementPanel::Timer2Timer() {
    Timer2.setInterval(SpinRepeatDelay);
    spinStep();
}

// Works on the display's caption alone: it reads the number, steps it and writes it back, leaving
// insX and insY untouched so that Cancel can restore them.
void PlacementPanel::spinStep() {
    ui::Panel* display = nullptr;
    bool up = false;
    switch (spinDirection_) {
        case SpinDirection::HorizontalDown: display = &Panel9; break;
        case SpinDirection::VerticalDown: display = &Panel10; break;
        case SpinDirection::HorizontalUp:
            display = &Panel9;
            up = true;
            break;
        case SpinDirection::VerticalUp:
            display = &Panel10;
            up = true;
            break;
        case SpinDirection::None: return;
    }
    const SpinResult result = SpinStep(displayValue(*display), up);
    display->setCaption(std::to_string(result.value));
    // At a limit, each further repeat of a held button beeps again.
    if (result.beep && dialogs_ != nullptr) dialogs_->beep();
}

}  // namespace pixmerle
