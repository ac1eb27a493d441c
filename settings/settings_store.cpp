// LoadSettings and SaveSettings: one table binds every value to its control or variable.
#include "settings/settings_store.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <variant>

#include "app/main_form.h"
#include "capture/sound_group.h"
#include "i18n/language_check.h"
#include "ui/colors.h"

namespace pixmerle {

namespace {

// Where a value lives. Plain pointers are controls or variables; the structs carry a rule.
struct ColorSwatch {
    ui::Control* swatch;
};
struct NumberField {  // an integer shown as decimal text
    ui::Edit* edit;
};
struct WindowEdge {  // "Left"/"Top": applied only while "Restore window place" is checked
    TForm2* form;
    bool top;
};
struct SavePath {  // read: directory part becomes the initial folder; written: the file name
    SavePictureDialogState* dialog;
};
using Slot = std::variant<ui::CheckBox*, ui::RadioButton*, ui::ComboBox*, ui::Edit*, ui::TrackBar*, int*,
                          std::string*, bool*, ColorSwatch, NumberField, WindowEdge, SavePath>;

struct Row {
    SettingInfo info;
    Slot (*slot)(TForm2&);
};

constexpr SettingKind Flag = SettingKind::Flag;
constexpr SettingKind Int = SettingKind::Integer;
constexpr SettingKind Text = SettingKind::Text;

// Load order; the number is the place in the save order.
const Row Rows[] = {
    {{"Autorun", Flag, 1}, [](TForm2& f) -> Slot { return &f.mainSettings.CheckBox2; }},
    {{"AutorunMode", Int, 2}, [](TForm2& f) -> Slot { return &f.mainSettings.ComboBox3; }},
    {{"AutosaveEnabled", Flag, 3}, [](TForm2& f) -> Slot { return &f.autosave.CheckBox1; }},
    {{"AutosaveBeep", Flag, 4}, [](TForm2& f) -> Slot { return &f.sound.CheckBox6; }},
    {{"AutosaveDir", Text, 5}, [](TForm2& f) -> Slot { return &f.autosave.Edit1; }},
    {{"FileNameFormat", Int, 6}, [](TForm2& f) -> Slot { return &f.autosave.ComboBox2; }},
    {{"GraphicsFormat", Int, 7}, [](TForm2& f) -> Slot { return &f.autosave.ComboBox1; }},
    {{"LastSaveFormat", Int, 8}, [](TForm2& f) -> Slot { return &f.SavePictureDialog1.filterIndex; }},
    {{"LastSavePath", Text, 9}, [](TForm2& f) -> Slot { return SavePath{&f.SavePictureDialog1}; }},
    {{"StayOnTop", Flag, 10}, [](TForm2& f) -> Slot { return &f.mainSettings.CheckBox5; }},
    {{"TrayIconEnabled", Flag, 11}, [](TForm2& f) -> Slot { return &f.mainSettings.CheckBox3; }},
    {{"QualityJPEG", Int, 12}, [](TForm2& f) -> Slot { return &f.mainSettings.TrackBar1; }},
    {{"Coordinates", Flag, 13}, [](TForm2& f) -> Slot { return &f.mainSettings.CheckBox4; }},
    {{"WAVEFilePath", Text, 16}, [](TForm2& f) -> Slot { return &f.waveFilePath; }},
    {{"SoundMode", Int, 17}, [](TForm2& f) -> Slot { return &f.soundMode; }},
    {{"InscriptionEnabled", Flag, 18}, [](TForm2& f) -> Slot { return &f.inscription.CheckBox7; }},
    {{"EnableDateTime", Flag, 19}, [](TForm2& f) -> Slot { return &f.inscription.CheckBox13; }},
    {{"DateTimeFormat", Int, 20}, [](TForm2& f) -> Slot { return &f.inscription.ComboBox4; }},
    {{"InscriptionText", Text, 21}, [](TForm2& f) -> Slot { return &f.inscription.Edit3; }},
    {{"InscriptionFontName", Int, 22}, [](TForm2& f) -> Slot { return &f.inscription.ComboBox6; }},
    {{"InscriptionFontSize", Int, 23}, [](TForm2& f) -> Slot { return &f.inscription.ComboBox7; }},
    {{"InscriptionFontColor", Int, 24}, [](TForm2& f) -> Slot { return ColorSwatch{&f.inscription.Panel6}; }},
    {{"InscriptionBackGroundColor", Int, 25}, [](TForm2& f) -> Slot { return ColorSwatch{&f.inscription.Panel7}; }},
    {{"InscriptionTransporent", Flag, 26}, [](TForm2& f) -> Slot { return &f.inscription.CheckBox8; }},
    {{"InscriptionCoordinates", Int, 27}, [](TForm2& f) -> Slot { return &f.placement.ComboBox5; }},
    {{"InscriptionStyleBold", Flag, 28}, [](TForm2& f) -> Slot { return &f.inscription.C00; }},
    {{"InscriptionStyleItalic", Flag, 29}, [](TForm2& f) -> Slot { return &f.inscription.C01; }},
    {{"InscriptionStyleUnderline", Flag, 30}, [](TForm2& f) -> Slot { return &f.inscription.C02; }},
    {{"InscriptionStyleBoldStrikeOut", Flag, 31}, [](TForm2& f) -> Slot { return &f.inscription.C03; }},
    {{"ConfirmationOnClose", Flag, 35}, [](TForm2& f) -> Slot { return &f.mainSettings.CheckBox9; }},
    {{"InsX", Int, 37}, [](TForm2& f) -> Slot { return &f.insX; }},
    {{"InsY", Int, 38}, [](TForm2& f) -> Slot { return &f.insY; }},
    {{"PriorityChange", Flag, 32}, [](TForm2& f) -> Slot { return &f.priority.CheckBox18; }},
    {{"PriorityClass", Int, 33}, [](TForm2& f) -> Slot { return &f.priority.ComboBox9; }},
    {{"Language", Int, 36}, [](TForm2& f) -> Slot { return &f.mainSettings.ComboBox8; }},
    {{"PriorityAutoChange", Flag, 34}, [](TForm2& f) -> Slot { return &f.priority.RadioButton4; }},
    {{"Name", Text, 40}, [](TForm2& f) -> Slot { return &f.autosave.Edit4; }},
    {{"ScreenshotNumber", Int, 39}, [](TForm2& f) -> Slot { return NumberField{&f.autosave.Edit5}; }},
    {{"Rename", Flag, 41}, [](TForm2& f) -> Slot { return &f.autosave.CheckBox10; }},
    {{"ExecuteAfterSaving", Flag, 42}, [](TForm2& f) -> Slot { return &f.mainSettings.CheckBox11; }},
    {{"ExecuteMode", Int, 43}, [](TForm2& f) -> Slot { return &f.mainSettings.ComboBox10; }},
    {{"Left", Int, 14}, [](TForm2& f) -> Slot { return WindowEdge{&f, false}; }},
    {{"Top", Int, 15}, [](TForm2& f) -> Slot { return WindowEdge{&f, true}; }},
    {{"CopyToClipboard", Flag, 44}, [](TForm2& f) -> Slot { return &f.copyToClipboard; }},
};
static_assert(std::size(Rows) == SettingCount);

// A stored value decoded as the row's kind: a number for flags and integers, or a text.
using Stored = std::variant<std::int32_t, std::string>;

// Only the kind the table gives is read; anything else is skipped and the control keeps
// its state (a DWORD must be exactly four bytes, a text REG_SZ or REG_EXPAND_SZ).
std::optional<Stored> decode(SettingKind kind, const RegistryValue& value) {
    if (kind == SettingKind::Text) {
        if (value.type != regtype::String && value.type != regtype::ExpandString) return std::nullopt;
        const auto end = std::find(value.data.begin(), value.data.end(), std::uint8_t{0});
        return std::string(value.data.begin(), end);
    }
    if (value.type != regtype::Dword || value.data.size() != 4) return std::nullopt;
    std::uint32_t raw = 0;
    for (int i = 3; i >= 0; --i) raw = (raw << 8) | value.data[static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(raw);
}

// Colours are 24-bit values; stray high bits would read as system colours.
constexpr std::int32_t RgbMask = 0xFFFFFF;

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

void apply(const Slot& slot, const Stored& stored) {
    const auto number = [&stored] { return std::get<std::int32_t>(stored); };
    const auto text = [&stored] { return std::get<std::string>(stored); };
    std::visit(Overloaded{
                   [&](ui::CheckBox* box) { box->setChecked(number() != 0); },
                   [&](ui::RadioButton* option) { option->setChecked(number() != 0); },
                   [&](ui::ComboBox* list) { list->setItemIndex(number()); },
                   [&](ui::Edit* edit) { edit->setText(text()); },
                   [&](ui::TrackBar* bar) { bar->setPosition(number()); },
                   [&](int* variable) { *variable = number(); },
                   [&](std::string* variable) { *variable = text(); },
                   [&](bool* flag) { *flag = number() != 0; },
                   [&](ColorSwatch c) { c.swatch->setColor(number() & RgbMask); },
                   [&](NumberField n) { n.edit->setText(std::to_string(number())); },
                   [&](WindowEdge e) {
                       if (!e.form->mainSettings.CheckBox4.checked()) return;
                       if (e.top) e.form->setTop(number());
                       else e.form->setLeft(number());
                   },
                   [&](SavePath p) { p.dialog->initialDir = DirectoryPart(text()); },
               },
               slot);
}

// The value to write: a DWORD or a text; none when the number field holds no integer.
using Written = std::variant<std::uint32_t, std::string>;

std::optional<Written> read(const Slot& slot) {
    const auto dword = [](auto v) -> std::optional<Written> { return Written{static_cast<std::uint32_t>(v)}; };
    return std::visit(Overloaded{
                          [&](ui::CheckBox* box) { return dword(box->checked() ? 1 : 0); },
                          [&](ui::RadioButton* option) { return dword(option->checked() ? 1 : 0); },
                          [&](ui::ComboBox* list) { return dword(list->itemIndex()); },
                          [&](ui::Edit* edit) -> std::optional<Written> { return Written{edit->text()}; },
                          [&](ui::TrackBar* bar) { return dword(bar->position()); },
                          [&](int* variable) { return dword(*variable); },
                          [&](std::string* variable) -> std::optional<Written> { return Written{*variable}; },
                          [&](bool* flag) { return dword(*flag ? 1 : 0); },
                          [&](ColorSwatch c) { return dword(c.swatch->color() & RgbMask); },
                          [&](NumberField n) -> std::optional<Written> {
                              const auto value = ParseInteger(n.edit->text());
                              if (!value) return std::nullopt;
                              return Written{static_cast<std::uint32_t>(*value)};
                          },
                          [&](WindowEdge e) { return dword(e.top ? e.form->top() : e.form->left()); },
                          [&](SavePath p) -> std::optional<Written> { return Written{p.dialog->fileName}; },
                      },
                      slot);
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

const std::array<SettingInfo, SettingCount>& SettingsTable() {
    static const std::array<SettingInfo, SettingCount> table = [] {
        std::array<SettingInfo, SettingCount> infos{};
        for (std::size_t i = 0; i < SettingCount; ++i) infos[i] = Rows[i].info;
        return infos;
    }();
    return table;
}

std::string DirectoryPart(const std::string& path) {
    const auto last = path.find_last_of("\\:");
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::optional<std::int32_t> ParseInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    unsigned base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size()) return std::nullopt;
    // Hexadecimal covers the whole 32-bit pattern; decimal the signed range.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFULL : (negative ? 0x80000000ULL : 0x7FFFFFFFULL);
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        unsigned digit = 0;
        if (std::isdigit(c) != 0) digit = c - '0';
        else if (base == 16 && std::isxdigit(c) != 0) digit = static_cast<unsigned>(std::tolower(c) - 'a' + 10);
        else return std::nullopt;
        value = value * base + digit;
        if (value > limit) return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>(negative ? 0U - bits : bits);
}

void TForm2::LoadSettings() {
    const std::unique_ptr<RegistryKey> key = platform_.registry.open(RegistryRoot::CurrentUser, SettingsKeyPath, KeyAccess::Read);
    if (!key) {
        // First start (or a key that cannot be opened): defaults that depend on the system.
        GetDefaultWave(platform_.system, platform_.files, waveFilePath);
        soundMode = waveFilePath.empty() ? 0 : 2;
        mainSettings.ComboBox8.setItemIndex(CheckRussianLanguage(platform_.system) ? 1 : 0);
        return;
    }
    for (const Row& row : Rows) {
        const Slot slot = row.slot(*this);
        if (const auto value = key->query(row.info.name))
            if (const auto stored = decode(row.info.kind, *value)) apply(slot, *stored);
        if (const auto* path = std::get_if<SavePath>(&slot)) path->dialog->fileName = "NoName";
    }
    // A transparent background shows on white, whatever colour was stored before it.
    if (inscription.CheckBox8.checked()) inscription.Panel7.setColor(ui::color::White);
    key->flush();
}

bool TForm2::SaveSettings(SaveFailure onFailure) {
    std::unique_ptr<RegistryKey> key = platform_.registry.open(RegistryRoot::CurrentUser, SettingsKeyPath, KeyAccess::Create);
    if (!key) return true;
    std::array<const Row*, SettingCount> saveOrder{};
    for (const Row& row : Rows) saveOrder[static_cast<std::size_t>(row.info.savePosition - 1)] = &row;
    for (const Row* row : saveOrder) {
        const Slot slot = row->slot(*this);
        const auto value = read(slot);
        std::string failure;
        if (!value) {
            failure = quoted(std::get<NumberField>(slot).edit->text()) + " is not a valid integer value";
        } else {
            const bool written = std::visit(Overloaded{
                                                [&](std::uint32_t v) { return key->setDword(row->info.name, v); },
                                                [&](const std::string& v) { return key->setString(row->info.name, v); },
                                            },
                                            *value);
            if (!written) failure = "Failed to set data for " + quoted(row->info.name);
        }
        // At the end of the session nobody may be asked: what cannot be written is left out.
        if (!failure.empty() && onFailure == SaveFailure::SkipValue) continue;
        if (!failure.empty()) {
            // The rest is not written; the key is flushed and closed before the report.
            key->flush();
            key.reset();
            platform_.dialogs.messageBox(failure, ApplicationTitle, MessageIcon::Error, MessageButtons::Ok);
            return false;
        }
    }
    key->flush();
    return true;
}

}  // namespace pixmerle
