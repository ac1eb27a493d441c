/*
 * Builds the floating panel for the inscription's place and offsets, and wires its controls to the
 * handlers. The place takes effect as soon as it is chosen, while offsets are edited as display
 * captions and reach insX and insY only through OK. Cancel and the close box share one path that
 * takes both back. Four spin buttons and one timer share a single direction value, which tells
 * each step what to change. The displays are not settings themselves, so they must be refreshed
 * after insX and insY are loaded.
 */
#include "inscription/placement_panel.h"

namespace pixmerle {

// Panel3 is declared before the controls that lie on it, so their parent exists when they are
// constructed. The order of the place list is binding: the item index is the place number used for
// the origin and for enabling the offset controls.
PlacementPanel::PlacementPanel(ui::Form& window)
    : Panel3(&window, "Panel3", {HomeLeft, HomeTop, 273, 189}),
      Label21(&Panel3, "Label21", {80, 4, 169, 13}, "Place of inscription:", false),
      Bevel3(&Panel3, "Bevel3", {0, 20, 273, 2}, false),
      Panel4(&Panel3, "Panel4", {255, 3, 13, 14}),
      Image6(&Panel4, "Image6", {1, 1, 11, 12}),
      Image7(&Panel4, "Image7", {1, 1, 11, 12}),
      Bevel4(&Panel3, "Bevel4", {8, 28, 257, 37}, true),
      Label23(&Panel3, "Label23", {24, 40, 0, 13}, "Place:"),
      ComboBox5(&Panel3, "ComboBox5", {96, 37, 153, 19},
                {"Left top corner", "Right top corner", "Left bottom corner", "Right bottom corner",
                 "On centre, from above", "On centre, from below", "On centre"},
                3),
      Bevel5(&Panel3, "Bevel5", {8, 72, 257, 77}, true),
      Label25(&Panel3, "Label25", {32, 78, 225, 13}, "To recede from borders of picture (in pixels):", false),
      Label31(&Panel3, "Label31", {24, 102, 0, 13}, "Horizontal (X):"),
      SpeedButton2(&Panel3, "SpeedButton2", {144, 100, 22, 16}, "-", ui::Kind::SpeedButton),
      Panel9(&Panel3, "Panel9", {174, 100, 45, 16}, "15"),
      SpeedButton1(&Panel3, "SpeedButton1", {227, 100, 22, 16}, "+", ui::Kind::SpeedButton),
      Label26(&Panel3, "Label26", {24, 123, 0, 13}, "Vertical (Y):"),
      SpeedButton4(&Panel3, "SpeedButton4", {144, 122, 22, 16}, "-", ui::Kind::SpeedButton),
      Panel10(&Panel3, "Panel10", {174, 122, 45, 16}, "15"),
      SpeedButton3(&Panel3, "SpeedButton3", {227, 122, 22, 16}, "+", ui::Kind::SpeedButton),
      Button8(&Panel3, "Button8", {48, 157, 75, 22}, "OK"),
      Button9(&Panel3, "Button9", {148, 157, 75, 22}, "Cancel"),
      Timer2(window, "Timer2", 500, false) {
    Label21.setFont(ui::BoldFont());
    Panel9.setFont(ui::BoldFont());
    Panel10.setFont(ui::BoldFont());
    Panel3.setBevels(ui::BevelCut::Raised, ui::BevelCut::None);
    Panel4.setBevels(ui::BevelCut::Raised, ui::BevelCut::None);
    Panel9.setBevels(ui::BevelCut::None, ui::BevelCut::Lowered);
    Panel10.setBevels(ui::BevelCut::None, ui::BevelCut::Lowered);
    // The close box's cross is Marlett's close glyph; under the pointer it turns red.
    for (ui::Image* cross : {&Image6, &Image7}) cross->setCaption("r");
    Image7.setFont(ui::Font{"Marlett", 7, false, false, false, false, 0x000000});
    // Colours carry red in the lowest byte, so 0x0000C0 is red 192 with no green or blue.
    Image6.setFont(ui::Font{"Marlett", 7, false, false, false, false, 0x0000C0});
    Panel3.setVisible(false);
    // Kept for dragging the panel by its title, so the window must outlive the panel.
    window_ = &window;
    // The handlers capture this object's address, so the panel must stay where it was constructed
    // and not be copied or moved.
    ComboBox5.onSelect = [this] { PositionSelect(); };
    Button8.onClick = [this] { Button8Click(); };
    Button9.onClick = [this] { Button9Click(); };
    // The cross covers nearly the whole close box, so the box and the picture both need the
    // handler: a click on the narrow rim reaches Panel4, one on the cross Image6.
    Panel4.onClick = [this] { Button9Click(); };
    Image6.onClick = [this] { Button9Click(); };
    Panel3.onMouseDown = [this](int, int, int y) { Panel3MouseDown(y); };
    // The label reports y relative to itself. It lies wholly within the title strip, from 4 to 17,
    // so a fixed 0 makes any press on it start a drag.
    Label21.onMouseDown = [this](int, int, int) { Panel3MouseDown(0); };
    Panel3.onMouseMove = [this](int, int, int) { Panel3MouseMove(); };
    Label21.onMouseMove = [this](int, int, int) { Panel3MouseMove(); };
    Image7.onMouseMove = [this](int, int, int) { Image7MouseMove(); };
    Panel4.onMouseDown = [this](int, int, int) { Panel4MouseDown(); };
    Panel4.onMouseUp = [this](int, int, int) { Panel4MouseUp(); };
    // The direction is captured by value because the handlers run long after this constructor has
    // returned. Both events are needed: the press starts the repeat and the release is what stops
    // it.
    const auto spin = [this](ui::Button& button, SpinDirection direction) {
        button.onMouseDown = [this, direction](int, int, int) { SpeedButtonMouseDown(direction); };
        button.onMouseUp = [this](int, int, int) { SpeedButtonMouseUp(); };
    };
    spin(SpeedButton2, SpinDirection::HorizontalDown);
    spin(SpeedButton4, SpinDirection::VerticalDown);
    spin(SpeedButton1, SpinDirection::HorizontalUp);
    spin(SpeedButton3, SpinDirection::VerticalUp);
    Timer2.onTimer = [this] { Timer2Timer(); };
}

// Loading writes straight into insX and insY and does not touch Panel9 and Panel10. As with the
// group's rows, the pointers are valid only while the panel lives.
SettingRows PlacementPanel::settingRows() {
    // name, load position, save position, where the value lives
    return {
        {"InscriptionCoordinates", 25, 27, &ComboBox5},
        {"InsX", 31, 37, &insX},
        {"InsY", 32, 38, &insY},
    };
}

}  // namespace pixmerle
