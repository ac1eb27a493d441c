/*
 * Runs the program on fake registry, file, dialog and log services and checks how the settings key
 * fills the form and how the form is written back. A test prepares the fakes, calls start with a
 * set of values, an empty set or nullptr for no key, looks at the controls, then calls
 * SaveSettings and compares the stored bytes. The fakes record write order, flushes and boxes, so
 * a test that judges only the save clears the write order after the start. Later tests cover bad
 * data, failed writes and keys that cannot be created or changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "i18n/text_table.h"
#include "tests/support/started_app.h"
#include "ui/colors.h"

namespace pixmerle {
namespace {

using testing::Dword;
using testing::Lower;
using testing::Program;
using testing::Raw;
using testing::Sz;
using Values = std::map<std::string, RegistryValue>;

using testing::SettingCount;

std::vector<std::string> SaveOrderNames(TForm2& form) {
    // InSaveOrder returns pointers into rows, so rows has to stay alive while the names are
    // copied.
    const SettingRows rows = form.settings().settingRows();
    std::vector<std::string> names;
    for (const Setting* row : InSaveOrder(rows)) names.emplace_back(row->name);
    return names;
}

TEST(SettingsTable, DistinctNamesAndBothOrdersArePermutations) {
    Program p;
    p.start(nullptr);
    const SettingRows rows = p.form().settings().settingRows();
    std::set<std::string> names;
    std::set<int> loadPositions;
    std::set<int> savePositions;
    for (const Setting& s : rows) {
        // Lowered first, because registry value names ignore case: two names that differ only in
        // case would share one value.
        names.insert(Lower(s.name));
        loadPositions.insert(s.loadPosition);
        savePositions.insert(s.savePosition);
    }
    EXPECT_EQ(names.size(), SettingCount());
    // A set of N distinct whole numbers whose smallest is 1 and largest is N holds exactly 1 to N,
    // so these three checks rule out gaps and duplicates.
    for (const std::set<int>* positions : {&loadPositions, &savePositions}) {
        EXPECT_EQ(positions->size(), SettingCount());
        EXPECT_EQ(*positions->begin(), 1);
        EXPECT_EQ(*positions->rbegin(), static_cast<int>(SettingCount()));
    }
    const auto t = InLoadOrder(rows);
    // Stops before the fixed indexes below could run past the end. They count from zero while
    // positions count from one, so t[0] is load position 1.
    ASSERT_GE(t.size(), 45U);
    EXPECT_STREQ(t[0]->name, "Autorun");
    EXPECT_STREQ(t[23]->name, "InscriptionTransporent");
    EXPECT_STREQ(t[28]->name, "InscriptionStyleBoldStrikeOut");
    EXPECT_STREQ(t[42]->name, "Top");
    // t[41] is load position 42, far from its save position; mixing up the two orders would show
    // here.
    EXPECT_EQ(t[41]->savePosition, 14);            // "Left" is loaded late but saved 14th
    EXPECT_STREQ(t[43]->name, "CopyToClipboard");  // the tray menu's item, loaded and saved last
    EXPECT_EQ(t[43]->savePosition, 44);
    EXPECT_STREQ(t[44]->name, "CaptureNotice");  // the tray menu's second item, after it
    EXPECT_EQ(t[44]->savePosition, 45);
    ASSERT_GE(t.size(), 48U);
    EXPECT_STREQ(t[45]->name, "HdrCapture");  // the autosave group's HDR box, after them
    EXPECT_EQ(t[45]->savePosition, 46);
    EXPECT_STREQ(t[46]->name, "CapturePointer");  // then the tray menu's pointer and delay
    EXPECT_EQ(t[46]->savePosition, 47);
    EXPECT_STREQ(t[47]->name, "CaptureDelay");
    EXPECT_EQ(t[47]->savePosition, 48);
}

// Non-design values for every row; they come back unchanged and in save order.
const Values FullKey{
    {"Autorun", Dword(0)},
    {"AutorunMode", Dword(1)},
    {"AutosaveEnabled", Dword(1)},
    {"AutosaveBeep", Dword(0)},
    {"AutosaveDir", Sz("D:\\Caps")},
    {"FileNameFormat", Dword(0)},
    {"GraphicsFormat", Dword(3)},
    {"LastSaveFormat", Dword(4)},
    {"LastSavePath", Sz("NoName")},
    {"StayOnTop", Dword(1)},
    {"TrayIconEnabled", Dword(0)},
    {"QualityJPEG", Dword(40)},
    {"Coordinates", Dword(1)},
    {"WAVEFilePath", Sz("C:\\Sounds\\ding.wav")},
    {"SoundMode", Dword(2)},
    {"InscriptionEnabled", Dword(1)},
    {"EnableDateTime", Dword(1)},
    {"DateTimeFormat", Dword(11)},
    {"InscriptionText", Sz("Hello")},
    {"InscriptionFontName", Dword(2)},
    {"InscriptionFontSize", Dword(14)},
    {"InscriptionFontColor", Dword(0x123456)},
    {"InscriptionBackGroundColor", Dword(0x00FF00)},
    {"InscriptionTransporent", Dword(0)},
    {"InscriptionCoordinates", Dword(6)},
    {"InscriptionStyleBold", Dword(1)},
    {"InscriptionStyleItalic", Dword(0)},
    {"InscriptionStyleUnderline", Dword(1)},
    {"InscriptionStyleBoldStrikeOut", Dword(1)},
    {"ConfirmationOnClose", Dword(0)},
    {"InsX", Dword(40)},
    {"InsY", Dword(150)},
    {"PriorityChange", Dword(1)},
    {"PriorityClass", Dword(2)},
    {"Language", Dword(1)},
    {"PriorityAutoChange", Dword(0)},
    {"Name", Sz("Shot-")},
    {"ScreenshotNumber", Dword(123)},
    {"Rename", Dword(1)},
    {"ExecuteAfterSaving", Dword(1)},
    {"ExecuteMode", Dword(2)},
    {"Left", Dword(static_cast<std::uint32_t>(-20))},
    {"Top", Dword(3000)},
    {"CopyToClipboard", Dword(1)},
    {"CaptureNotice", Dword(1)},
    {"HdrCapture", Dword(0)},
    {"CapturePointer", Dword(1)},
    {"CaptureDelay", Dword(10)},
};

TEST(SettingsStore, FullKeyRoundTripsThroughTheControlsInSaveOrder) {
    // A row without a value in FullKey would go through the test with its design state and prove
    // nothing, so a new setting needs an entry here.
    ASSERT_EQ(FullKey.size(), SettingCount());
    Program p;
    // The stored place is -20, 3000. With a window of 515 by 413 it ends at 495, 3413, inside this
    // area; without the second monitor the place would be out of reach and the window centred
    // instead.
    p.fakes.screen.otherWorkAreas = {{-1024, 2000, 1024, 3768}};  // a monitor that shows all of the window
    p.start(&FullKey);
    TForm2& f = p.form();
    // A few controls show what was stored.
    EXPECT_FALSE(f.mainSettings.CheckBox2.checked());
    EXPECT_EQ(f.autosave.Edit1.text(), "D:\\Caps");
    EXPECT_EQ(f.autosave.Edit5.text(), "123");
    EXPECT_EQ(f.mainSettings.Label12.caption(), "40%");
    EXPECT_EQ(f.inscription.ComboBox6.text(), "Default");
    // The stored 14 is an index into the size list, not a size: item 14 is 72.
    EXPECT_EQ(f.inscription.Panel8.font().size, 72);
    EXPECT_EQ(f.sound.Edit2.text(), "C:\\Sounds\\ding.wav");
    // Modes count from zero, so the stored 2 selects the third button.
    EXPECT_TRUE(f.sound.RadioButton3.checked());
    EXPECT_FALSE(p.fakes.grabber.hdrCapture);  // the grabber follows the stored HDR box
    EXPECT_TRUE(f.priority.RadioButton5.checked());
    EXPECT_EQ(f.placement.Panel9.caption(), "40");
    EXPECT_EQ(f.left(), -20);
    EXPECT_EQ(f.top(), 3000);
    EXPECT_TRUE(f.stayOnTop());
    // LastSaveFormat 4 goes straight into the filter index.
    EXPECT_EQ(f.SavePictureDialog1.filterIndex, 4);

    // Clears the seeded key, so whatever is found afterwards came from the save and not from the
    // start.
    p.fakes.registry.keys.clear();
    p.fakes.registry.writeOrder.clear();
    ASSERT_TRUE(f.settings().SaveSettings());
    // Comparing the whole list also catches a value that is written twice or left out.
    EXPECT_EQ(p.fakes.registry.writeOrder, SaveOrderNames(f));
    for (const auto& [name, value] : FullKey) {
        SCOPED_TRACE(name);
        const RegistryValue* saved = p.stored(name);
        ASSERT_NE(saved, nullptr);
        // Type and raw bytes are both compared, since a number saved as text could still load into
        // the wrong kind of place.
        EXPECT_EQ(saved->type, value.type);
        EXPECT_EQ(saved->data, value.data);
    }
    EXPECT_TRUE(p.fakes.dialogs.shown.empty());
}

TEST(SettingsStore, FirstStartEmptyKeyAndFullKey) {
    struct Case {
        const char* name;
        // An empty map is a different case from nullptr: the key then exists, so the first-start
        // choices of language and sound are not made.
        const Values* key;  // nullptr: no key at all
        std::string language;
        bool chimesExists;
        // At a first start the system's language name decides: "Русский" and "Russian" give 1,
        // while "Russian (Russia)" gives 0, so the whole name has to match. With a key present the
        // system name plays no part: the empty key gives 0 on a Russian system.
        int languageIndex;
        // At a first start mode 2 with the wave button is chosen only if chimes.wav exists;
        // otherwise the mode is 0. An empty key leaves 0 even though the file is there.
        int soundMode;
        bool waveChosen;
        const char* fileName;
    };
    const Values empty;
    const std::string chimes = "C:\\Windows\\Media\\chimes.wav";
    const Case cases[] = {
        {"first start, Russian, chimes", nullptr, "Русский", true, 1, 2, true, ""},
        {"first start, English name", nullptr, "Russian", false, 1, 0, false, ""},
        {"first start, name with country", nullptr, "Russian (Russia)", true, 0, 2, true, ""},
        {"empty key, Russian system", &empty, "Русский", true, 0, 0, false, "NoName"},
        {"full key", &FullKey, "Русский", true, 1, 2, true, "NoName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program p;
        p.fakes.system.languageName = c.language;
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        const auto root = std::filesystem::temp_directory_path() / ("pixmerle-settings-" + std::to_string(::getpid()));
        // A chimes.wav left by an earlier run would turn the case without the file into one with
        // it.
        std::filesystem::remove_all(root);
        // Set before the start, because the search for the sound file happens during it.
        p.fakes.files.root = root;
        if (c.chimesExists) {
            // Drive and directories become plain directories below root, which is where the fake
            // looks for C:\Windows\Media\chimes.wav.
            std::filesystem::create_directories(root / "C:/Windows/Media");
            std::ofstream(root / "C:/Windows/Media/chimes.wav") << "RIFF";
        }
        p.start(c.key);
        TForm2& f = p.form();
        EXPECT_EQ(f.mainSettings.ComboBox8.itemIndex(), c.languageIndex);
        EXPECT_EQ(f.sound.soundMode, c.soundMode);
        EXPECT_EQ(f.sound.RadioButton3.checked(), c.waveChosen);
        EXPECT_EQ(f.sound.RadioButton1.checked(), !c.waveChosen);
        EXPECT_EQ(f.SavePictureDialog1.fileName, c.fileName);
        if (c.key == nullptr) {
            EXPECT_EQ(f.sound.Edit2.text(), c.chimesExists ? chimes : "");
            // The first hide or quit creates the key with every value.
            EXPECT_TRUE(f.settings().SaveSettings());
            // One save writes the complete set, not just the values that differ from the design.
            EXPECT_EQ(p.fakes.registry.keys[testing::SettingsKey].size(), SettingCount());
        }
        // With nothing stored each control keeps its design state, and these are the design
        // values.
        if (c.key == &empty) {
            EXPECT_TRUE(f.mainSettings.CheckBox2.checked());
            EXPECT_EQ(f.autosave.Edit1.text(), "C:\\Screenshots");
            EXPECT_EQ(f.inscription.ComboBox6.itemIndex(), 0);
            EXPECT_EQ(f.placement.insX, 15);
            EXPECT_TRUE(f.sound.Edit2.text().empty());
        }
        std::filesystem::remove_all(root);
    }
}

// Each single-row rule: what the load makes of the value, and what the next save writes.
TEST(SettingsStore, SingleRowRules) {
    struct Case {
        const char* name;
        Values key;
        std::function<void(TForm2&)> check;
        // What the save must have written, by name. An empty map means that the case is judged by
        // its check alone; the number of saved values is compared for every case.
        std::map<std::string, RegistryValue> written;
    };
    const Case cases[] = {
        {"directory part of a path",
         {{"LastSavePath", Sz("C:\\Shots\\a.png")}},
         [](TForm2& f) {
             // The directory part runs up to and including the last backslash or drive colon:
             // "C:\Shots\a.png" gives "C:\Shots\" and "D:a.bmp" gives "D:". The file name is not
             // taken over, so the save writes NoName.
             EXPECT_EQ(f.SavePictureDialog1.initialDir, "C:\\Shots\\");
             EXPECT_EQ(f.SavePictureDialog1.fileName, "NoName");
         },
         {{"LastSavePath", Sz("NoName")}}},
        {"directory part after a drive colon",
         {{"LastSavePath", Sz("D:a.bmp")}},
         [](TForm2& f) { EXPECT_EQ(f.SavePictureDialog1.initialDir, "D:"); },
         {}},
        {"no directory part",
         {{"LastSavePath", Sz("NoName")}},
         [](TForm2& f) { EXPECT_EQ(f.SavePictureDialog1.initialDir, ""); },
         {}},
        {"quality clamped to 100",
         {{"QualityJPEG", Dword(150)}},
         [](TForm2& f) { EXPECT_EQ(f.mainSettings.Label12.caption(), "100%"); },
         {{"QualityJPEG", Dword(100)}}},
        {"quality clamped to 0",
         {{"QualityJPEG", Dword(static_cast<std::uint32_t>(-5))}},
         [](TForm2& f) { EXPECT_EQ(f.mainSettings.TrackBar1.position(), 0); },
         {{"QualityJPEG", Dword(0)}}},
        {"a flag of 5 reads true and is written as 1",
         {{"AutosaveEnabled", Dword(5)}},
         [](TForm2& f) { EXPECT_TRUE(f.autosave.CheckBox1.checked()); },
         {{"AutosaveEnabled", Dword(1)}}},
        {"window place ignored without Coordinates, still written",
         {{"Coordinates", Dword(0)}, {"Left", Dword(7)}, {"Top", Dword(9)}},
         [](TForm2& f) {
             // Coordinates is 0, so the stored 7 and 9 must not move the window.
             EXPECT_NE(f.left(), 7);
             EXPECT_NE(f.top(), 9);
         },
         {}},
        {"Transparent makes the background white",
         {{"InscriptionBackGroundColor", Dword(0x123456)}, {"InscriptionTransporent", Dword(1)}},
         [](TForm2& f) { EXPECT_EQ(f.inscription.Panel7.color(), ui::color::White); },
         {{"InscriptionBackGroundColor", Dword(16777215)}}},
        {"PriorityAutoChange false selects Fixed priority",
         {{"PriorityAutoChange", Dword(0)}},
         [](TForm2& f) {
             EXPECT_FALSE(f.priority.RadioButton4.checked());
             EXPECT_TRUE(f.priority.RadioButton5.checked());
         },
         {{"PriorityAutoChange", Dword(0)}}},
        {"click consequences: scope list, action list",
         {{"Autorun", Dword(0)}, {"ExecuteAfterSaving", Dword(1)}},
         [](TForm2& f) {
             // Loading has to have the same effect as a click: autorun off disables the scope
             // list, and running something after saving enables the action list.
             EXPECT_FALSE(f.mainSettings.ComboBox3.enabled());
             EXPECT_TRUE(f.mainSettings.ComboBox10.enabled());
         },
         {}},
        {"offsets shown in the placement panel",
         {{"InsX", Dword(0)}, {"InsY", Dword(77)}},
         [](TForm2& f) {
             EXPECT_EQ(f.placement.Panel9.caption(), "0");
             EXPECT_EQ(f.placement.Panel10.caption(), "77");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program p;
        p.start(&c.key);
        c.check(p.form());
        ASSERT_TRUE(p.form().settings().SaveSettings());
        // Although each key holds only one to three values, the save fills in all the others.
        EXPECT_EQ(p.fakes.registry.keys[testing::SettingsKey].size(), SettingCount());
        for (const auto& [name, value] : c.written) {
            SCOPED_TRACE(name);
            ASSERT_NE(p.stored(name), nullptr);
            EXPECT_EQ(p.stored(name)->data, value.data);
        }
        // This case has no fixed number to compare: Left must hold where the window really is, not
        // the 7 that was read and ignored.
        if (std::string(c.name).starts_with("window place")) {
            EXPECT_EQ(p.stored("Left")->data, Dword(static_cast<std::uint32_t>(p.form().left())).data);
        }
    }
}

// The window limits what is typed; a stored text is shown, used and saved whole.
TEST(SettingsStore, LongCyrillicNameRoundTripsWhole) {
    std::string name;
    for (int i = 0; i < 40; ++i) name += "Ж";  // 80 bytes, 40 characters
    const Values key{{"Name", Sz(name)}};
    Program p;
    p.start(&key);
    // The control is compared first, then the saved bytes, so a cut is caught whether it happens
    // on loading or on saving.
    EXPECT_EQ(p.form().autosave.Edit4.text(), name);
    ASSERT_TRUE(p.form().settings().SaveSettings());
    ASSERT_NE(p.stored("Name"), nullptr);
    EXPECT_EQ(p.stored("Name")->data, Sz(name).data);
}

// Bad data never stops the start and never shows a box; the control keeps its state.
TEST(SettingsStore, BadRegistryData) {
    // Declared before the cases because one of their lambdas holds a reference to it.
    const std::string longText(1000, 'x');
    struct Case {
        const char* name;
        Values key;
        std::function<void(TForm2&)> check;
        // Holds numbers only, so the cases about texts leave it empty and rely on their check.
        std::map<std::string, std::uint32_t> writtenDwords;
    };
    const Case cases[] = {
        {"text where a flag is expected",
         {{"Autorun", Sz("0")}},
         [](TForm2& f) { EXPECT_TRUE(f.mainSettings.CheckBox2.checked()); },
         {{"Autorun", 1}}},
        {"DWORD where a text is expected",
         {{"AutosaveDir", Dword(3)}},
         [](TForm2& f) { EXPECT_EQ(f.autosave.Edit1.text(), "C:\\Screenshots"); },
         {}},
        {"binary value",
         {{"QualityJPEG", Raw(regtype::Binary, {10, 0, 0, 0})}},
         [](TForm2& f) { EXPECT_EQ(f.mainSettings.TrackBar1.position(), 75); },
         {{"QualityJPEG", 75}}},
        {"DWORD data longer than four bytes",
         {{"InsX", Raw(regtype::Dword, {1, 0, 0, 0, 0, 0, 0, 0})}},
         [](TForm2& f) { EXPECT_EQ(f.placement.insX, 15); },
         {{"InsX", 15}}},
        {"DWORD data shorter than four bytes",
         {{"InsY", Raw(regtype::Dword, {9})}},
         [](TForm2& f) { EXPECT_EQ(f.placement.insY, 15); },
         {}},
        {"list index outside the list",
         {{"DateTimeFormat", Dword(12)},
          {"InscriptionFontSize", Dword(99)},
          {"PriorityClass", Dword(static_cast<std::uint32_t>(-3))}},
         [](TForm2& f) {
             // Item 12 is past the end of the list, so nothing is selected, and the save writes
             // that -1 as 0xFFFFFFFF. The font size differs: an index of 99 becomes item 1, which
             // is size 10, and 1 is saved.
             EXPECT_EQ(f.inscription.ComboBox4.itemIndex(), -1);
             EXPECT_EQ(f.inscription.ComboBox7.itemIndex(), 1);  // falls back to item 1
             EXPECT_EQ(f.inscription.Panel8.font().size, 10);
         },
         {{"DateTimeFormat", 0xFFFFFFFF}, {"InscriptionFontSize", 1}, {"PriorityClass", 0xFFFFFFFF}}},
        {"language outside the list means English",
         {{"Language", Dword(7)}},
         [](TForm2& f) { EXPECT_EQ(f.mainSettings.ComboBox8.itemIndex(), 0); },
         {{"Language", 0}}},
        {"huge and negative window place and offsets",
         {{"Left", Dword(0x7FFFFFFF)},
          {"Top", Dword(0x80000000)},
          {"InsX", Dword(static_cast<std::uint32_t>(-500))},
          {"InsY", Dword(0x7FFFFFFF)}},
         [](TForm2& f) {
             // Out of every monitor's reach: centred on the primary work area (1024 x 738).
             EXPECT_EQ(f.left(), (1024 - f.outerWidth()) / 2);
             // In numbers: (1024 - 515) / 2 = 254 and (738 - 413) / 2 = 162, and the save writes
             // these in place of the huge values. The offsets are not limited: -500 is shown and
             // saved as it is.
             EXPECT_EQ(f.top(), (738 - f.outerHeight()) / 2);
             EXPECT_EQ(f.placement.Panel9.caption(), "-500");
         },
         {{"Left", (1024 - 515) / 2}, {"Top", (738 - 413) / 2}, {"InsX", static_cast<std::uint32_t>(-500)}}},
        {"text without terminating zero and with an inner zero",
         {{"InscriptionText", Raw(regtype::String, {'a', 'b', 'c', 0, 'd'})},
          {"Name", Sz("Shot", regtype::ExpandString)}},
         [](TForm2& f) {
             // The text ends at its first zero, so the d after it is dropped. A name stored as an
             // expandable string is accepted like a plain one.
             EXPECT_EQ(f.inscription.Edit3.text(), "abc");
             EXPECT_EQ(f.autosave.Edit4.text(), "Shot");
         },
         {}},
        // The field limits are on typing; a stored text is kept whole, never cut inside a character.
        {"texts longer than their fields",
         {{"AutosaveDir", Sz(longText)}, {"Name", Sz(longText)}, {"WAVEFilePath", Sz(longText)}},
         [&longText](TForm2& f) {
             EXPECT_EQ(f.autosave.Edit1.text(), longText);
             EXPECT_EQ(f.autosave.Edit4.text(), longText);
             EXPECT_EQ(f.sound.Edit2.text(), longText);
         },
         {}},

        {"sound mode out of range",
         {{"SoundMode", Dword(7)}},
         [](TForm2& f) { EXPECT_TRUE(f.sound.RadioButton1.checked()); },
         {{"SoundMode", 7}}},
        {"colour with high bits",
         {{"InscriptionFontColor", Dword(0xFF123456)}},
         [](TForm2& f) { EXPECT_EQ(f.inscription.Panel6.color(), 0x123456); },
         {{"InscriptionFontColor", 0x123456}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program p;
        p.start(&c.key);
        // Whatever the key held, the start must have got as far as this state with the timer
        // running.
        EXPECT_FALSE(p.form().firstTick());
        EXPECT_TRUE(p.form().Timer1.enabled());
        c.check(p.form());
        ASSERT_TRUE(p.form().settings().SaveSettings());
        for (const auto& [name, value] : c.writtenDwords) {
            SCOPED_TRACE(name);
            ASSERT_NE(p.stored(name), nullptr);
            EXPECT_EQ(p.stored(name)->data, Dword(value).data);
        }
        // Looked at after the save as well, so values replaced on loading must not raise a box
        // when they are written back.
        EXPECT_TRUE(p.fakes.dialogs.shown.empty());
    }
}

// A failed write ends the save there with the framework's error box; the key is still flushed.
TEST(SettingsStore, WriteFailureStopsTheSave) {
    struct Case {
        const char* unwritable;
        const char* numberText;
        std::string message;
        // The number of values written ahead of the row that fails: QualityJPEG is 12th in the
        // save order, so 11 come before it. The number field is converted only when its row is
        // reached, so 38 values are already stored when "12a" is found.
        std::size_t writtenBefore;
    };
    const Case cases[] = {
        {"Autorun", "0", "Failed to set data for 'Autorun'", 0},
        {"QualityJPEG", "0", "Failed to set data for 'QualityJPEG'", 11},
        {"ExecuteMode", "0", "Failed to set data for 'ExecuteMode'", 42},
        {"", "12a", "'12a' is not a valid integer value", 38},
        {"", "1.5", "'1.5' is not a valid integer value", 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Program p;
        p.start(nullptr);
        p.fakes.registry.unwritable = {c.unwritable};
        // Set through the control after the start, because a stored DWORD could not bring a text
        // such as "12a" into the field.
        p.form().autosave.Edit5.setText(c.numberText);
        p.fakes.registry.writeOrder.clear();
        // The start may flush too, so the count is compared with this base: the stopped save must
        // add exactly one.
        const int flushes = p.fakes.registry.flushes;
        // A failed write returns false, unlike a key that cannot be created, where the save shows
        // a warning and returns true.
        EXPECT_FALSE(p.form().settings().SaveSettings());
        EXPECT_EQ(p.fakes.registry.writeOrder.size(), c.writtenBefore);
        EXPECT_EQ(p.fakes.registry.flushes, flushes + 1);
        ASSERT_EQ(p.fakes.dialogs.shown.size(), 1U);
        EXPECT_EQ(p.fakes.dialogs.shown[0].text, c.message);
        EXPECT_EQ(p.fakes.dialogs.shown[0].icon, MessageIcon::Error);
    }
}

// The running number would start again next time and overwrite its files: a key that cannot
// be created is said once per run, in the interface language, and the close goes on. At the
// end of the session nobody is asked.
TEST(SettingsStore, KeyThatCannotBeCreatedIsSaidOncePerRun) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        Program p;
        p.start(nullptr);
        // The list index doubles as the Language value, which the cast below relies on.
        p.form().mainSettings.ComboBox8.setItemIndex(language);
        // Refused only after the start, so the message must come from the save and not from a
        // check at start-up.
        p.fakes.registry.refused = {testing::SettingsKey};
        // Comes first on purpose: the silent end of the session must not use up the one message,
        // which the save below still has to show.
        p.form().EndSession();
        EXPECT_TRUE(p.fakes.dialogs.shown.empty());
        p.fakes.registry.writeOrder.clear();  // the autorun values go elsewhere
        EXPECT_TRUE(p.form().settings().SaveSettings());
        // The second save meets the same refusal and also returns true, but adds no box.
        EXPECT_TRUE(p.form().settings().SaveSettings());
        // A refused key must not end in a partial save: nothing at all may be written.
        EXPECT_TRUE(p.fakes.registry.writeOrder.empty());
        ASSERT_EQ(p.fakes.dialogs.shown.size(), 1U);
        EXPECT_EQ(p.fakes.dialogs.shown[0].text,
                  i18n::TableText("TForm2", "SettingsNotSaved", i18n::Prop::BoxText, static_cast<Language>(language)));
        EXPECT_EQ(p.fakes.dialogs.shown[0].icon, MessageIcon::Warning);
        // The text must name the key, so the user can tell which place could not be written.
        EXPECT_NE(p.fakes.dialogs.shown[0].text.find("HKEY_CURRENT_USER\\Software\\Pixmerle"), std::string::npos);
    }
}

TEST(SettingsStore, AKeyTheUserMayOnlyReadStillLoads) {
    Program p;
    // A first start under this system language would choose index 0, so the 1 below can only come
    // from the stored key.
    p.fakes.system.languageName = "English";
    p.fakes.registry.readOnly = {testing::SettingsKey};
    p.start(&FullKey);
    EXPECT_EQ(p.form().mainSettings.ComboBox8.itemIndex(), 1);  // stored, not the language test
    EXPECT_EQ(p.form().SavePictureDialog1.fileName, "NoName");
    EXPECT_TRUE(p.form().settings().SaveSettings());  // cannot be written: said, as for a refused key
    // One box in all, counted over both the start and the save.
    ASSERT_EQ(p.fakes.dialogs.shown.size(), 1U);
    EXPECT_EQ(p.fakes.dialogs.shown[0].text,
              i18n::TableText("TForm2", "SettingsNotSaved", i18n::Prop::BoxText, Language::Russian));
}

// A user who only ever uses the tray icon sees no hide and may never quit (log-off saves without
// a word): an unwritable key is said at start-up, once per run.
TEST(SettingsStore, AnUnwritableKeyIsSaidAtStartUpOnce) {
    struct Case {
        const char* name;
        bool stored;    // a key from an earlier run
        bool readOnly;  // the user may read it but not change it
        // Whether the box is already there after the start, before anything has been saved.
        bool told;
    };
    const Case cases[] = {
        {"read-only key", true, true, true},
        {"writable key", true, false, false},
        {"first start", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program p;
        if (c.readOnly) p.fakes.registry.readOnly = {testing::SettingsKey};
        p.start(c.stored ? &FullKey : nullptr);
        // FullKey stores Language 1, so the box is expected in Russian although it appears during
        // the start.
        ASSERT_EQ(p.fakes.dialogs.shown.size(), c.told ? 1U : 0U);
        if (c.told) {
            EXPECT_EQ(p.fakes.dialogs.shown[0].text,
                      i18n::TableText("TForm2", "SettingsNotSaved", i18n::Prop::BoxText, Language::Russian));
            EXPECT_EQ(p.fakes.dialogs.shown[0].icon, MessageIcon::Warning);
        }
        p.form().EndSession();
        EXPECT_TRUE(p.form().settings().SaveSettings());
        // The end of the session and one more save must not repeat a message that the start has
        // shown.
        EXPECT_EQ(p.fakes.dialogs.shown.size(), c.told ? 1U : 0U);
        // Log-off asks nobody: the log keeps what was not stored.
        const std::vector<std::string> lines = p.fakes.log.lines();
        // Exactly one such line for the read-only key, even though a save follows the end of the
        // session, and none where the values could be stored.
        EXPECT_EQ(std::ranges::count_if(lines,
                                        [](const std::string& line) {
                                            return line.find("end of the session; the running number") !=
                                                   std::string::npos;
                                        }),
                  c.told ? 1 : 0);
    }
}

// "Not rewrite existing files" is on at the first start; a stored choice is kept.
TEST(SettingsStore, FirstStartKeepsExistingFiles) {
    Program first;
    first.start(nullptr);
    EXPECT_TRUE(first.form().autosave.CheckBox10.checked());
    // A copy, because FullKey is shared with other tests; just this one value differs.
    Values overwriting = FullKey;
    overwriting["Rename"] = Dword(0);
    Program stored;
    stored.start(&overwriting);
    // Unchecked shows that the stored 0 wins over the first-start state, so existing files may be
    // replaced only where the user chose it.
    EXPECT_FALSE(stored.form().autosave.CheckBox10.checked());
}

}  // namespace
}  // namespace pixmerle
