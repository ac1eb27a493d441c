/*
 * Starts the program on fakes with a prepared registry key and examines the main form once
 * start-up is over. A test fills a map from value names to RegistryValue, hands its address to
 * Program::start, then reads the controls through form(); a null pointer stands for no key. The
 * cases cover start-up on unusable values, groups of controls that follow their boxes, and the
 * place of the window. Whatever a case needs from the fakes has to be set before start, since the
 * form is already set up when start returns.
 */
#include <gtest/gtest.h>

#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

using testing::Dword;
using testing::Program;
using testing::Raw;
using testing::Sz;
using Values = std::map<std::string, RegistryValue>;

// Every value of the table stored the same bad way.
Values EveryValueAs(const RegistryValue& value) {
    Values key;
    for (const std::string& name : testing::SettingNames()) key[name] = value;
    return key;
}

TEST(FormInitialize, FinishesWithThePollTimerRunningWhateverTheKeyHolds) {
    const Values empty;
    const Values binary = EveryValueAs(Raw(regtype::Binary, {1, 2, 3}));
    // Taken as signed this is -1, and the next is the largest signed 32-bit value, so an index or
    // size used unchecked would be out of range at either end.
    const Values minusOne = EveryValueAs(Dword(0xFFFFFFFF));
    const Values huge = EveryValueAs(Dword(0x7FFFFFFF));
    const Values texts = EveryValueAs(Sz(std::string(5000, '9')));
    // The type says DWORD but the data is nine bytes long instead of four, so a right type alone
    // does not make a value usable.
    const Values longDwords = EveryValueAs(Raw(regtype::Dword, {1, 0, 0, 0, 0, 0, 0, 0, 0}));
    const Values* keys[] = {nullptr, &empty, &binary, &minusOne, &huge, &texts, &longDwords};
    for (const Values* key : keys) {
        SCOPED_TRACE(key == nullptr ? std::string("no key") : std::to_string(key - keys[1]));
        Program p;
        p.start(key);
        TForm2& f = p.form();
        EXPECT_FALSE(f.firstTick());
        EXPECT_TRUE(f.Timer1.enabled());
        EXPECT_TRUE(p.fakes.dialogs.shown.empty());
        // The placement panel is home and hidden, its displays show the offsets.
        EXPECT_EQ(f.placement.Panel3.left(), 122);
        EXPECT_EQ(f.placement.Panel3.top(), 95);
        EXPECT_FALSE(f.placement.Panel3.visible());
        // Compared with the field and not with a constant, because the offset may differ from key
        // to key; what must hold is that the display agrees with it.
        EXPECT_EQ(f.placement.Panel9.caption(), std::to_string(f.placement.insX));
        EXPECT_EQ(f.mainSettings.ComboBox8.items(), (std::vector<std::string>{"English", "Русский"}));
        EXPECT_TRUE(f.priority.RadioButton4.checked() || f.priority.RadioButton5.checked());
        f.Timer1.tick();  // later ticks run normally
        EXPECT_TRUE(f.Timer1.enabled());
    }
}

// Enabled states after steps 11 and 13, by the values that decide them.
TEST(FormInitialize, GroupsAreEnabledByTheirBoxes) {
    struct Case {
        const char* name;
        Values key;
        bool soundOn, waveRow, autosaveOn, textNumber, priorityOn, stayOnTop;
    };
    // A row lists just the values that differ from the defaults, and the empty first row is the
    // baseline. The WAVE row of controls needs both sound on and mode 2, so AutosaveBeep 0 turns
    // it off again; Edit5 likewise needs autosave on and a FileNameFormat other than 0.
    const Case cases[] = {
        {"design", {}, true, false, false, false, true, false},
        {"WAVE chosen", {{"SoundMode", Dword(2)}}, true, true, false, false, true, false},
        {"sound off, WAVE chosen",
         {{"SoundMode", Dword(2)}, {"AutosaveBeep", Dword(0)}},
         false,
         false,
         false,
         false,
         true,
         false},
        {"autosave, Text-Number", {{"AutosaveEnabled", Dword(1)}}, true, false, true, true, true, false},
        {"autosave, date names",
         {{"AutosaveEnabled", Dword(1)}, {"FileNameFormat", Dword(0)}},
         true,
         false,
         true,
         false,
         true,
         false},
        {"priority off, stay on top",
         {{"PriorityChange", Dword(0)}, {"StayOnTop", Dword(1)}},
         true,
         false,
         false,
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program p;
        p.start(&c.key);
        TForm2& f = p.form();
        EXPECT_EQ(f.sound.RadioButton1.enabled(), c.soundOn);
        EXPECT_EQ(f.sound.BitBtn1.enabled(), c.soundOn);
        EXPECT_EQ(f.sound.Edit2.enabled(), c.waveRow);
        EXPECT_EQ(f.sound.Label29.enabled(), c.waveRow);
        EXPECT_EQ(f.autosave.Edit1.enabled(), c.autosaveOn);
        EXPECT_EQ(f.autosave.ComboBox1.enabled(), c.autosaveOn);
        EXPECT_EQ(f.autosave.Edit5.enabled(), c.textNumber);
        // Expected to stay enabled in every row, even where the rest of the autosave group is off.
        EXPECT_TRUE(f.autosave.Label5.enabled());
        EXPECT_EQ(f.priority.ComboBox9.enabled(), c.priorityOn);
        EXPECT_EQ(f.priority.RadioButton5.enabled(), c.priorityOn);
        EXPECT_EQ(f.stayOnTop(), c.stayOnTop);
    }
}

}  // namespace
}  // namespace pixmerle

namespace pixmerle {
namespace {

// A stored place that shows nothing of the window brings it to the middle of the primary work
// area; a window partly on a monitor's work area is moved wholly onto it where it fits (the
// screen became smaller, a monitor moved); one wholly on a work area keeps its place.
TEST(FormInitialize, AWindowIsBroughtWhollyOntoAWorkArea) {
    enum class Expect { Kept, Centred, Moved };
    struct Case {
        const char* name;
        // Unsigned because a DWORD holds raw 32 bits: -500 is stored as 4294966796 and must come
        // back as a negative coordinate.
        std::uint32_t left, top;
        Expect expect;
        int movedLeft = 0, movedTop = 0;            // with outer size 515 x 413 (no window headless)
        ScreenRect second{1100, 2000, 2100, 2700};  // the other monitor's work area
    };
    // The primary work area is 1024 x 738 and its far edges are exclusive, so left 1024 or top 738
    // already shows nothing. A window that sticks out is moved just far enough: 900 + 515 passes
    // 1024, which gives left 509, and 1800 + 515 passes 2100, which gives 1585. In the last row
    // the area is only 400 x 300, too small for the window, so the top-left corners are aligned.
    const Case cases[] = {
        {"far right and down", 0x7FFFFFFF, 0x7FFFFFFF, Expect::Centred},
        {"far left and up", 0x80000000, 0x80000000, Expect::Centred},
        {"below the work area, on the taskbar", 10, 738, Expect::Centred},
        {"just right of the screen", 1024, 10, Expect::Centred},
        {"wholly on the primary work area", 20, 30, Expect::Kept},
        {"wholly on the second monitor", 1500, 2100, Expect::Kept},
        {"one corner in the top left", static_cast<std::uint32_t>(-500), static_cast<std::uint32_t>(-400),
         Expect::Moved, 0, 0},
        {"partly below the work area", 100, 700, Expect::Moved, 100, 738 - 413},
        {"partly right of the screen", 900, 50, Expect::Moved, 1024 - 515, 50},
        {"mostly on the second monitor, out of its right edge", 1800, 2100, Expect::Moved, 2100 - 515, 2100},
        {"larger than the second monitor: top-left kept on it",
         1050,
         1950,
         Expect::Moved,
         1100,
         2000,
         {1100, 2000, 1500, 2300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program p;
        p.fakes.screen.otherWorkAreas = {c.second};
        Values key{{"Coordinates", Dword(1)}, {"Left", Dword(c.left)}, {"Top", Dword(c.top)}};
        p.start(&key);
        const TForm2& f = p.form();
        // The Moved numbers are worked out from this width, so with another one the checks below
        // would mean nothing.
        ASSERT_EQ(f.outerWidth(), 515);
        switch (c.expect) {
            case Expect::Kept:
                EXPECT_EQ(f.left(), static_cast<std::int32_t>(c.left));
                EXPECT_EQ(f.top(), static_cast<std::int32_t>(c.top));
                break;
            case Expect::Centred:
                // With the width of 515 this is 509 / 2, rounded down to 254.
                EXPECT_EQ(f.left(), (1024 - f.outerWidth()) / 2);
                EXPECT_EQ(f.top(), (738 - f.outerHeight()) / 2);
                break;
            case Expect::Moved:
                EXPECT_EQ(f.left(), c.movedLeft);
                EXPECT_EQ(f.top(), c.movedTop);
                break;
        }
    }
}

}  // namespace
}  // namespace pixmerle
