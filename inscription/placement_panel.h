#pragma once
// The floating panel in which the inscription's place and offsets are chosen.
#include "inscription/placement.h"
#include "settings/setting.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace pixmerle {

class Dialogs;

class PlacementPanel {
public:
    // The panel lies on the window's client area, above all pages, hidden until opened.
    explicit PlacementPanel(ui::Form& window);

    ui::Panel Panel3;         // the panel
    ui::Label Label21;        // title "Place of inscription:" (bold)
    ui::Bevel Bevel3;         // line under the title strip
    ui::Panel Panel4;         // close box
    ui::Image Image6;         // close box picture under the pointer (takes the clicks)
    ui::Image Image7;         // close box picture, normal look
    ui::Bevel Bevel4;         // frame of the place row
    ui::Label Label23;        // "Place:"
    ui::ComboBox ComboBox5;   // placement 0..6
    ui::Bevel Bevel5;         // frame of the offsets block
    ui::Label Label25;        // "To recede from borders of picture (in pixels):"
    ui::Label Label31;        // "Horizontal (X):"
    ui::Button SpeedButton2;  // horizontal offset down
    ui::Panel Panel9;         // horizontal offset being edited
    ui::Button SpeedButton1;  // horizontal offset up
    ui::Label Label26;        // "Vertical (Y):"
    ui::Button SpeedButton4;  // vertical offset down
    ui::Panel Panel10;        // vertical offset being edited
    ui::Button SpeedButton3;  // vertical offset up
    ui::Button Button8;       // "OK"
    ui::Button Button9;       // "Cancel"
    ui::Timer Timer2;         // spin buttons' repeat: 500 ms, then 40 ms

    // Where every start puts the panel.
    static constexpr int HomeLeft = 122;
    static constexpr int HomeTop = 95;

    // The committed offsets (stored as "InsX" and "InsY"); the displays show them until edited.
    int insX = 15;
    int insY = 15;

    // The spin buttons beep at their limits.
    void connect(Dialogs& dialogs);
    // BitBtn2: opens the panel, remembering the place for Cancel.
    void Open();
    // The start-up step before the settings load: the panel at home, the offsets 15.
    void Reset();
    // The displays show the committed offsets.
    void ShowCommittedOffsets();
    // The stored settings this group holds (settings/setting.h).
    [[nodiscard]] SettingRows settingRows();
    void PositionSelect();        // enables the offset controls the placement uses
    void Button8Click();          // OK: commits the offsets
    void Button9Click();          // Cancel, also the close box
    void Panel3MouseDown(int y);  // y in the panel; the title strip drags it
    void Panel3MouseMove();
    void Image7MouseMove();
    void Panel4MouseDown();
    void Panel4MouseUp();
    void SpeedButtonMouseDown(SpinDirection direction);
    void SpeedButtonMouseUp();
    void Timer2Timer();

private:
    void spinStep();

    ui::Form* window_;  // the panel is dragged within it
    Dialogs* dialogs_ = nullptr;
    int placementOnOpening_ = 3;  // restored by Cancel
    SpinDirection spinDirection_ = SpinDirection::None;
};

}  // namespace pixmerle
