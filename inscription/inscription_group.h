#pragma once
// The " Imposing of an inscription: " group of the additional options page.
#include <string>
#include <vector>

#include "inscription/placement_panel.h"
#include "platform/capture.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "settings/setting.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace pixmerle {

class System;
class TextPainter;

// What the inscription's handlers ask of the system.
struct InscriptionServices {
    Clock& clock;
    System& system;
    TextPainter& text;
    Dialogs& dialogs;
};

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

    ColorChoice ColorDialog1;  // the colours' dialog: last colour and custom colours

    void CheckBox13Click();
    // Checking "Transparent" makes the background white; unchecking keeps the colour.
    void CheckBox8Click();

    // Wires the group's handlers; the colour dialog belongs to `owner`, BitBtn2 opens `placement`,
    // whose place and offsets the stamp follows.
    void connect(const InscriptionServices& services, const ui::Form& owner, PlacementPanel& placement);

    // The preview's composition from the controls, at the clock's present moment.
    void TextPreviewUpdate() { TextPreviewUpdateFormat(); }
    void TextPreviewUpdateFormat();
    // The group's controls follow "Enabled".
    void InscriptionEnabled();
    // The start-up step: the listed face (none listed keeps the built-in "Arial") and size; a
    // stored size index outside the list falls back to item 1, 10 points.
    void ApplyPreviewFont();
    // After the stored settings and the language are applied: the enabling, the preview's font
    // and its text.
    void initialize();
    // The font list holds `fonts`, the first chosen (at creation, before the settings).
    void showFonts(const std::vector<std::string>& fonts);
    // The first step of every capture's pipeline: draws the preview state onto the capture.
    void StampInscription(Capture& capture);
    // The stored settings this group holds (settings/setting.h).
    [[nodiscard]] SettingRows settingRows();

    // The swatches (the font and background colours) and the face and size lists.
    void Panel6MouseDown();
    void Panel7MouseDown();
    void Panel6MouseUp();
    void Panel7MouseUp();
    void ComboBox6Select();
    void ComboBox7Select();
    void BitBtn2Click() { placement_->Open(); }

private:
    void compose(const LocalTime& moment);
    bool chooseColor(ui::Panel& swatch);

    Clock* clock_ = nullptr;
    System* system_ = nullptr;
    TextPainter* text_ = nullptr;
    Dialogs* dialogs_ = nullptr;
    const ui::Form* owner_ = nullptr;
    PlacementPanel* placement_ = nullptr;
};

inline constexpr long DefaultFontColor = 15248245;  // RGB 117, 171, 232

}  // namespace pixmerle
