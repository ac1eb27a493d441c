/*
 * Runs pixwipe against a fake host and a fake registry, and checks what it asks, what it deletes
 * and which outcome it returns. The fixture seeds a registry with settings, autorun values and
 * entries of other programs; a test then bends the registry or the host into one situation, calls
 * pixwipe::Run and looks at the recorded boxes and the surviving keys. Tests that go through
 * several cases call SetUp again themselves, since a run consumes what was seeded.
 */
#include "tools/pixwipe/wipe.h"

#include <gtest/gtest.h>

#include "tests/support/fake/fake_platform.h"

namespace pixmerle {
namespace {

constexpr const char* RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* SettingsKey = "Software\\Pixmerle";
constexpr RegistryRoot User = RegistryRoot::CurrentUser;
constexpr RegistryRoot Machine = RegistryRoot::LocalMachine;

// Boxes are compared as whole strings, so the blanks at the end and the lone \r are part of what
// is checked.
constexpr const char* Question = "Remove all Settings of program Pixmerle   \rfrom system registry Windows?";
constexpr const char* Done = "All settings is successfully removed.    ";
constexpr const char* NoSettings =
    "It is the utility for removal of all settings\rof program Pixmerle from system registry   \rWindows. On your "
    "computer this program not was\rinstalled or settings are already removed.";
constexpr const char* Running = "Before to start this utility, it is necessary to         \rclose program Pixmerle!";

// Records each box in order and gives the same answer to all of them. A test that needs different
// answers changes the field between runs.
class FakeHost : public pixwipe::WipeHost {
public:
    std::string defaultLanguageName() override { return language; }
    bool programRunning() override { return running; }
    int messageBox(const std::string& text, const std::string& caption, unsigned flags) override {
        boxes.push_back({text, caption, flags});
        return answer;
    }
    struct Box {
        std::string text;
        std::string caption;
        unsigned flags;
        // Lets a whole list of boxes be compared at once, with order, caption and flags.
        bool operator==(const Box&) const = default;
    };
    std::string language = "English";
    bool running = false;
    int answer = 6;  // IDYES
    std::vector<Box> boxes;
};

using Boxes = std::vector<FakeHost::Box>;

class Pixwipe : public ::testing::Test {
public:  // the cases of the table reach in
    void SetUp() override {
        // Seeding only adds. The refused, readOnly and undeletable marks are left as they are, so
        // a test that needs a clean start must assign a new registry before calling this again.
        seed(User, "Software", "Other");
        seed(User, SettingsKey, "Autorun");
        seed(User, "Software\\Pixmerle\\Sub", "Deeper");
        seed(User, RunKey, "Pixmerle");
        seed(User, RunKey, "Other");
        seed(Machine, RunKey, "Pixmerle");
    }
    void seed(RegistryRoot root, const char* path, const char* value) {
        registry.open(root, path, KeyAccess::Create)->setString(value, "x");
    }
    // Erases this one entry from the fake's map directly, past any refusal. A subkey is an entry
    // of its own and stays.
    void drop(RegistryRoot root, const char* path) { registry.keys.erase(fake::FakeRegistry::keyName(root, path)); }
    // Looked up behind the fake's back: a refused key still holds its values.
    bool has(RegistryRoot root, const char* path, const char* value) {
        const auto key = registry.keys.find(fake::FakeRegistry::keyName(root, path));
        // The fake files value names in lower case, so the name is lowered before the lookup.
        return key != registry.keys.end() && key->second.contains(fake::Lower(value));
    }
    bool settingsKeyExists() { return registry.open(User, SettingsKey, KeyAccess::Read) != nullptr; }
    void run() {
        pixwipe::Run(host, registry);
        // Checked before the test opens keys for its own checks, so the counts speak of the run
        // alone.
        EXPECT_EQ(registry.openKeys, 0);
        EXPECT_LE(registry.mostOpenKeys, 1) << "a handle was still open when the next key was opened";
    }

    FakeHost host;
    fake::FakeRegistry registry;
};

// Every path of one run: which boxes show, and what is left in the registry.
TEST_F(Pixwipe, PathsThroughOneRun) {
    struct Case {
        const char* name;
        // Takes the fixture as an argument and is called only after the case has been given a
        // fresh registry and host.
        std::function<void(Pixwipe&)> arrange;
        Boxes boxes;
        // What should remain afterwards: the settings key, then the autorun value of the user and
        // of the machine.
        bool keyLeft, userValueLeft, machineValueLeft;
    };
    // Win32 message box flags: 0x40 is the information icon, 0x04 adds Yes and No buttons, and
    // 0x30 below is the warning icon.
    const FakeHost::Box question{Question, "Uninstall Pixmerle", 0x44};
    const FakeHost::Box done{Done, "Uninstall Pixmerle", 0x40};
    // Answering No (7) or a running program leaves everything in place. A refused Software key
    // ends the run without a box. Without a settings key the autorun values stay as well, as the
    // run stops at the notice. A refused Run key of the machine keeps its value, yet success is
    // still reported.
    const Case cases[] = {
        {"Yes, values in both roots", [](Pixwipe&) {}, {question, done}, false, false, false},
        {"Yes, value only for the user",
         [](Pixwipe& t) { t.drop(Machine, RunKey); },
         {question, done},
         false,
         false,
         false},
        {"Yes, value only for the machine",
         [](Pixwipe& t) { t.registry.keys[fake::FakeRegistry::keyName(User, RunKey)].erase("pixmerle"); },
         {question, done},
         false,
         false,
         false},
        {"Yes, no autorun values",
         [](Pixwipe& t) {
             // With neither Run key there is no autorun value to remove, and the run must still
             // end in success.
             t.drop(Machine, RunKey);
             t.drop(User, RunKey);
         },
         {question, done},
         false,
         false,
         false},
        {"Yes, the machine's Run key refused",
         [](Pixwipe& t) { t.registry.refused.insert(fake::FakeRegistry::keyName(Machine, RunKey)); },
         {question, done},
         false,
         false,
         true},
        {"No", [](Pixwipe& t) { t.host.answer = 7; }, {question}, true, true, true},
        {"program running",
         [](Pixwipe& t) { t.host.running = true; },
         {{Running, "Uninstall Pixmerle", 0x30}},
         true,
         true,
         true},
        {"no Software key", [](Pixwipe& t) { t.registry.refused.insert("HKCU\\Software"); }, {}, true, true, true},
        {"no settings key",
         [](Pixwipe& t) { t.drop(User, SettingsKey); },
         {{NoSettings, "Uninstall Pixmerle", 0x40}},
         false,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: a new registry drops the marks and leftovers of the previous case,
        // SetUp seeds it, and arrange comes last because it alters what was seeded.
        registry = fake::FakeRegistry{};
        SetUp();
        host = FakeHost{};
        c.arrange(*this);
        run();
        EXPECT_EQ(host.boxes, c.boxes);
        EXPECT_EQ(settingsKeyExists(), c.keyLeft);
        EXPECT_EQ(has(User, RunKey, "Pixmerle"), c.userValueLeft);
        EXPECT_EQ(has(Machine, RunKey, "Pixmerle"), c.machineValueLeft);
    }
}

TEST_F(Pixwipe, RemovesOnlyItsOwnAndASecondRunFindsNothing) {
    run();
    // Deleting the settings key must take its subkeys along.
    EXPECT_FALSE(registry.open(User, "Software\\Pixmerle\\Sub", KeyAccess::Read));
    EXPECT_TRUE(has(User, "Software", "Other"));
    EXPECT_TRUE(has(User, RunKey, "Other"));
    // Cleared so that the second run's only box is at index 0.
    host.boxes.clear();
    run();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, NoSettings);
}

TEST_F(Pixwipe, AKeyThatSurvivesItsDeletionIsReportedNotPassedOffAsRemoved) {
    // The deletion leaves the key in place, so the run has to find out that it is still there and
    // show the warning instead of the success text.
    registry.undeletable.insert(fake::FakeRegistry::keyName(User, SettingsKey));
    run();
    EXPECT_TRUE(settingsKeyExists());
    EXPECT_FALSE(has(User, RunKey, "Pixmerle"));  // the autorun values still go
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[1].flags, 0x30u);
    EXPECT_NE(host.boxes[1].text.find("could not be removed"), std::string::npos);
}

TEST_F(Pixwipe, SettingsTheUserMayOnlyReadAreFoundNotTakenForMissing) {
    // Both keys on the way can be read but not written. A run that took a refused write for an
    // absent key would show the notice that nothing is installed instead of the question.
    for (const char* path : {"Software", SettingsKey})
        registry.readOnly.insert(fake::FakeRegistry::keyName(User, path));
    registry.undeletable.insert(fake::FakeRegistry::keyName(User, SettingsKey));
    run();
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].text, Question);
    EXPECT_EQ(host.boxes[1].flags, 0x30u);  // could not be removed
    EXPECT_TRUE(settingsKeyExists());
}

TEST_F(Pixwipe, LanguageFollowsTheExactSystemLanguageName) {
    struct Case {
        const char* language;
        bool russian;
    };
    // The name must match as a whole and in its case: a region in brackets or a small first letter
    // gives the English texts.
    for (const Case c : {Case{"Русский", true}, Case{"Russian", true}, Case{"Russian (Russia)", false},
                         Case{"russian", false}, Case{"English", false}, Case{"Deutsch", false}}) {
        SCOPED_TRACE(c.language);
        host.language = c.language;
        host.answer = 6;
        host.boxes.clear();
        // The runs of the previous language removed the settings, so they are seeded anew.
        SetUp();
        run();  // question and success
        // No question is due once the key is gone. Should one show, it would be the third box and
        // fail the comparison below.
        host.answer = 7;
        host.running = false;
        run();  // no settings
        host.running = true;
        run();  // running
        host.running = false;
        // Two boxes from the first run and one from each of the other two.
        ASSERT_EQ(host.boxes.size(), 4u);
        const char* starts[2][4] = {{"Remove all", "All settings", "It is the utility", "Before to start"},
                                    {"Удалить все", "Все настройки", "Эта утилита", "Прежде чем"}};
        // The bool picks the row: 0 for English, 1 for Russian.
        for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(host.boxes[i].text.starts_with(starts[c.russian][i])) << i;
    }
}

// The uninstaller's pass: no box at all, the same removal, the outcome as the exit code.
TEST_F(Pixwipe, SilentPassRemovesWithoutABoxAndTellsByItsOutcome) {
    struct Case {
        const char* name;
        std::function<void(Pixwipe&)> arrange;
        pixwipe::Outcome outcome;
        bool keyLeft, valuesLeft;
    };
    // Absent settings count as Removed although the autorun values stay. A key that outlives its
    // deletion gives NotRemoved although the values are gone.
    const Case cases[] = {
        {"settings and both values", [](Pixwipe&) {}, pixwipe::Outcome::Removed, false, false},
        {"program running", [](Pixwipe& t) { t.host.running = true; }, pixwipe::Outcome::ProgramRunning, true, true},
        {"no settings key", [](Pixwipe& t) { t.drop(User, SettingsKey); }, pixwipe::Outcome::Removed, false, true},
        {"key outlives its deletion",
         [](Pixwipe& t) { t.registry.undeletable.insert(fake::FakeRegistry::keyName(User, SettingsKey)); },
         pixwipe::Outcome::NotRemoved, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registry = fake::FakeRegistry{};
        SetUp();
        host = FakeHost{};
        host.answer = 7;  // a box, were one shown, would decline
        c.arrange(*this);
        EXPECT_EQ(pixwipe::Run(host, registry, true), c.outcome);
        EXPECT_TRUE(host.boxes.empty());
        EXPECT_EQ(settingsKeyExists(), c.keyLeft);
        EXPECT_EQ(has(User, RunKey, "Pixmerle"), c.valuesLeft);
        EXPECT_EQ(has(Machine, RunKey, "Pixmerle"), c.valuesLeft);
        EXPECT_TRUE(has(User, RunKey, "Other"));
    }
    // The registry still carries the undeletable mark of the last case, which makes no difference
    // here: after No nothing is deleted.
    host = FakeHost{};
    host.answer = 7;
    SetUp();
    EXPECT_EQ(pixwipe::Run(host, registry), pixwipe::Outcome::Declined);  // with boxes, No
}

TEST(PixwipeSwitch, OnlyASlashSAsAWholeArgumentMeansSilent) {
    using Args = std::vector<std::string>;
    EXPECT_TRUE(pixwipe::SilentRequested(Args{"/S"}));
    // Either case will do, and at any place among the arguments.
    EXPECT_TRUE(pixwipe::SilentRequested(Args{"x", "/s"}));
    EXPECT_FALSE(pixwipe::SilentRequested(Args{}));
    EXPECT_FALSE(pixwipe::SilentRequested(Args{"/S2", "S", "-S", "/Silent"}));
}

TEST(PixwipeTexts, RussianTextsKeepTheirLineBreaksAndBlanks) {
    FakeHost host;
    host.language = "Русский";
    host.running = true;
    // Left unseeded on purpose of the check: the warning about the running program must not depend
    // on settings being found.
    fake::FakeRegistry registry;
    pixwipe::Run(host, registry);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text,
              "Прежде чем запускать данную утилиту, необходимо         \rзакрыть программу Pixmerle!");
}

}  // namespace
}  // namespace pixmerle
