/*
 * Exercises single setting rows without a registry or a form: each row ties a name and two
 * positions to a place, which may be a control, a plain variable or a pair of callbacks.
 * LoadSetting puts a stored value into the place, and ValueToSave reads the place back as what
 * would be written. The tests cover the conversions, the values a row turns down, text that is no
 * number, and the load and save orders.
 */
#include <gtest/gtest.h>

#include "settings/setting.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

using testing::Dword;
using testing::Raw;
using testing::Sz;

// Each place a value may live: what a stored value makes of it, and what the save writes back.
TEST(SettingRow, EachPlaceLoadsAndSavesItsKind) {
    ui::CheckBox box(nullptr, "CheckBox", {}, "");
    ui::RadioButton option(nullptr, "RadioButton", {}, "");
    ui::ComboBox list(nullptr, "ComboBox", {}, {"a", "b", "c"}, 0);
    ui::Edit edit(nullptr, "Edit", {}, "design");
    ui::TrackBar bar(nullptr, "TrackBar", {}, 0, 100, 75);
    ui::Panel swatch(nullptr, "Panel", {});
    ui::Edit number(nullptr, "Number", {}, "0");
    // The rows hold pointers to these locals, so they have to be declared before the cases and
    // outlive them.
    int integer = 0;
    std::string text;
    bool flag = false;
    struct Case {
        Setting row;
        RegistryValue stored;
        SettingKind kind;
        SettingToWrite written;
    };
    const Case cases[] = {
        {{"Box", 1, 1, &box}, Dword(5), SettingKind::Flag, std::uint32_t{1}},
        {{"Option", 1, 1, &option}, Dword(1), SettingKind::Flag, std::uint32_t{1}},
        {{"List", 1, 1, &list}, Dword(2), SettingKind::Integer, std::uint32_t{2}},
        {{"Edit", 1, 1, &edit}, Sz("stored"), SettingKind::Text, std::string("stored")},
        {{"Bar", 1, 1, &bar}, Dword(150), SettingKind::Integer, std::uint32_t{100}},
        {{"Integer", 1, 1, &integer}, Dword(0xFFFFFFFF), SettingKind::Integer, std::uint32_t{0xFFFFFFFF}},
        {{"Text", 1, 1, &text}, Raw(regtype::ExpandString, {'a', 0, 'b'}), SettingKind::Text, std::string("a")},
        {{"Flag", 1, 1, &flag}, Dword(7), SettingKind::Flag, std::uint32_t{1}},
        {{"Swatch", 1, 1, ColorSwatch{&swatch}}, Dword(0xFF123456), SettingKind::Integer, std::uint32_t{0x123456}},
        {{"Number", 1, 1, NumberField{&number}},
         Dword(static_cast<std::uint32_t>(-12)),
         SettingKind::Integer,
         std::uint32_t{static_cast<std::uint32_t>(-12)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.name);
        EXPECT_EQ(KindOf(c.row), c.kind);
        LoadSetting(c.row, c.stored);
        // The save reads the place, not the stored value, so limits show here: 150 on a bar ending
        // at 100 is saved as 100, a flag of 7 as 1, and the colour 0xFF123456 loses its top byte.
        EXPECT_EQ(ValueToSave(c.row), c.written);
    }
    EXPECT_EQ(number.text(), "-12");
}

// A value that is missing or not of the row's kind leaves the place as it was; a rule is told.
TEST(SettingRow, MissingOrForeignValuesKeepThePlace) {
    ui::Edit edit(nullptr, "Edit", {}, "design");
    // Starts checked, so a text "0" or zero bytes wrongly taken as false would show.
    ui::CheckBox box(nullptr, "CheckBox", {}, "", true);
    const Setting text{"Edit", 1, 1, &edit};
    const Setting flag{"Box", 2, 2, &box};
    for (const std::optional<RegistryValue>& stored :
         {std::optional<RegistryValue>(), std::optional(Dword(3)), std::optional(Raw(regtype::Binary, {1, 0, 0, 0}))})
        LoadSetting(text, stored);
    // The last value has the right type but five bytes of data; a DWORD of another length than
    // four is turned down like a foreign type.
    for (const std::optional<RegistryValue>& stored :
         {std::optional<RegistryValue>(), std::optional(Sz("0")), std::optional(Raw(regtype::Dword, {0, 0, 0, 0, 0}))})
        LoadSetting(flag, stored);
    EXPECT_EQ(edit.text(), "design");
    EXPECT_TRUE(box.checked());

    // A rule is called even when there is nothing usable: it gets nullopt both for a missing value
    // and for the text "9", which is not converted to a number. Only the DWORD 9 arrives as a
    // value.
    std::vector<std::optional<StoredSetting>> seen;
    const Setting ruled{"Ruled", 3, 3,
                        RuledValue{SettingKind::Integer,
                                   [&seen](const std::optional<StoredSetting>& stored) { seen.push_back(stored); },
                                   [] { return StoredSetting{std::int32_t{-1}}; }}};
    LoadSetting(ruled, std::nullopt);
    LoadSetting(ruled, Sz("9"));
    LoadSetting(ruled, Dword(9));
    ASSERT_EQ(seen.size(), 3U);
    EXPECT_FALSE(seen[0]);
    EXPECT_FALSE(seen[1]);
    EXPECT_EQ(seen[2], StoredSetting{std::int32_t{9}});
    // The signed -1 is written as the same 32 bits, 0xFFFFFFFF.
    EXPECT_EQ(ValueToSave(ruled), SettingToWrite{std::uint32_t{0xFFFFFFFF}});
}

TEST(SettingRow, ANumberFieldWithoutAnIntegerGivesItsText) {
    ui::Edit number(nullptr, "Number", {}, "12a");
    const SettingToWrite written = ValueToSave({"Number", 1, 1, NumberField{&number}});
    // The raw text is handed back so that the save can name it in its error message.
    ASSERT_TRUE(std::holds_alternative<NotAnInteger>(written));
    EXPECT_EQ(std::get<NotAnInteger>(written).text, "12a");
}

TEST(SettingRow, OrdersFollowThePositionsNotTheListing) {
    bool a = false;
    bool b = false;
    bool c = false;
    // The first number is the load position, the second the save position: A has 3 and 1, so it is
    // loaded last and saved first.
    const SettingRows rows{{"A", 3, 1, &a}, {"B", 1, 3, &b}, {"C", 2, 2, &c}};
    const auto names = [](const std::vector<const Setting*>& order) {
        std::string out;
        for (const Setting* row : order) out += row->name;
        return out;
    };
    EXPECT_EQ(names(InLoadOrder(rows)), "BCA");
    EXPECT_EQ(names(InSaveOrder(rows)), "ACB");
}

}  // namespace
}  // namespace pixmerle
