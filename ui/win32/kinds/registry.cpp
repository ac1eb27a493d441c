// The adapter of every control kind. A new kind: its adapter in a file of this folder, and
// its line here and in the table.
#include "ui/win32/kind_adapter.h"

namespace pixmerle::win32 {

const KindAdapter& PageControlKind();
const KindAdapter& TabSheetKind();
const KindAdapter& PanelKind();
const KindAdapter& GroupBoxKind();
const KindAdapter& BevelKind();
const KindAdapter& LabelKind();
const KindAdapter& ButtonKind();
const KindAdapter& CheckBoxKind();
const KindAdapter& RadioButtonKind();
const KindAdapter& ComboBoxKind();
const KindAdapter& EditKind();
const KindAdapter& TrackBarKind();
const KindAdapter& ImageKind();

namespace {

struct Registration {
    ui::Kind kind;
    const KindAdapter& (*adapter)();
};

constexpr Registration Registrations[] = {
    {ui::Kind::PageControl, PageControlKind},
    {ui::Kind::TabSheet, TabSheetKind},
    {ui::Kind::Panel, PanelKind},
    {ui::Kind::GroupBox, GroupBoxKind},
    {ui::Kind::Bevel, BevelKind},
    {ui::Kind::Label, LabelKind},
    {ui::Kind::Button, ButtonKind},
    {ui::Kind::BitBtn, ButtonKind},
    {ui::Kind::SpeedButton, ButtonKind},
    {ui::Kind::CheckBox, CheckBoxKind},
    {ui::Kind::RadioButton, RadioButtonKind},
    {ui::Kind::ComboBox, ComboBoxKind},
    {ui::Kind::Edit, EditKind},
    {ui::Kind::TrackBar, TrackBarKind},
    {ui::Kind::Image, ImageKind},
};

// The form's window is the binding's own; nothing of it is a kind's.
class FormAdapter final : public KindAdapter {
public:
    FormAdapter() : KindAdapter({}) {}
    [[nodiscard]] WindowClass windowClass(const ui::Control&) const override { return {L"STATIC", 0}; }
};

}  // namespace

const KindAdapter& AdapterOf(ui::Kind kind) {
    for (const Registration& registration : Registrations)
        if (registration.kind == kind) return registration.adapter();
    static const FormAdapter form;
    return form;
}

}  // namespace pixmerle::win32
