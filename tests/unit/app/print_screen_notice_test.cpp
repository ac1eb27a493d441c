// The start-up question that takes Print Screen back from the system's snipping tool.
#include <gtest/gtest.h>

#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

using testing::Dword;
using testing::Program;
using Values = std::map<std::string, RegistryValue>;

// Both type and bytes must match, so a text value never passes for a number. The expected bytes
// come from the same Dword helper that seeds the registry, which keeps the byte layout out of the
// tests.
bool IsDword(const RegistryValue& value, std::uint32_t number) {
    return value.type == regtype::Dword && value.data == Dword(number).data;
}

// Built by the fake registry's own keyName, because the tests index its key map directly and need
// the spelling it uses.
const std::string KeyboardKey = fake::FakeRegistry::keyName(RegistryRoot::CurrentUser, "Control Panel\\Keyboard");
// Also a direct map index: it has to be the spelling under which the fake keeps what the program
// writes, or the Yes answer on a missing value would not be found.
constexpr const char* Snipping = "printscreenkeyforsnippingenabled";

// A program whose registry holds the system's value (none: missing) and the program's own.
struct Start {
    // Empty is not the same as 0: it leaves the value out, and then the build decides whether the
    // system takes the key.
    std::optional<RegistryValue> snipping;
    Values settings;
    int answer = answer::No;
    bool checkedOnClose = false;
    unsigned build = 19045;  // Windows 10
};

// Everything is seeded before start, because the question is asked during it: the tests look at
// the recorded questions as soon as this returns. Empty settings are passed as null rather than as
// an empty map.
void StartWith(Program& program, const Start& s) {
    program.fakes.system.build = s.build;
    auto& keyboard = program.fakes.registry.keys[KeyboardKey];
    keyboard["keyboarddelay"] = Dword(1);  // the key holds other values, which stay as they are
    if (s.snipping) keyboard[Snipping] = *s.snipping;
    program.fakes.dialogs.nextAnswer = s.answer;
    program.fakes.dialogs.checkedOnClose = s.checkedOnClose;
    program.start(s.settings.empty() ? nullptr : &s.settings);
}

// The rows at 21999 and 22000 sit on either side of the changed default. A value of the wrong type
// is present, not missing, so it does not fall back to the Windows 11 default; build 0 is treated
// like an old system.
TEST(PrintScreenNotice, AskedOnlyWhileTheSystemTakesTheKeyAndNotTurnedOff) {
    struct Case {
        const char* name;
        std::optional<RegistryValue> snipping;
        Values settings;
        bool asked;
        unsigned build = 19045;
    };
    // Windows 11 (build 22000 on) turned the snipping tool's key on by default: there a missing
    // value means on; on Windows 10 it means off.
    const Case cases[] = {
        {"value missing", std::nullopt, {}, false},
        {"value 0", Dword(0), {}, false},
        {"value 1", Dword(1), {}, true},
        {"value 1, first start with settings", Dword(1), {{"Language", Dword(0)}}, true},
        {"value 1, notice 0", Dword(1), {{"PrintScreenNotice", Dword(0)}}, false},
        {"value 1, notice 1", Dword(1), {{"PrintScreenNotice", Dword(1)}}, true},
        {"value as text", testing::Sz("1"), {}, false},
        {"value missing, last Windows 10 build", std::nullopt, {}, false, 21999},
        {"value missing, Windows 11", std::nullopt, {}, true, 22000},
        {"value missing, Windows 11, notice 0", std::nullopt, {{"PrintScreenNotice", Dword(0)}}, false, 22631},
        {"value 0, Windows 11", Dword(0), {}, false, 22631},
        {"value as text, Windows 11", testing::Sz("1"), {}, false, 22631},
        {"build unknown", std::nullopt, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program program;
        // Answered No with the box unchecked, so a stored notice could only come from the asking
        // itself.
        StartWith(program, {c.snipping, c.settings, answer::No, false, c.build});
        EXPECT_EQ(program.fakes.dialogs.questions.size(), c.asked ? 1U : 0U);
        // Rows that seed the notice are left out, as the lookup would find their own value.
        if (!c.settings.contains("PrintScreenNotice")) {
            EXPECT_EQ(program.stored("PrintScreenNotice"), nullptr);
        }
    }
}

// Only the start and end of the text are compared, so the wording between them can change without
// touching this test.
TEST(PrintScreenNotice, TheBoxInEachLanguage) {
    struct Case {
        int language;
        std::string textStart;
        std::string textEnd;
        std::string check;
        std::string yes;
        std::string no;
    };
    const Case cases[] = {
        {0,
         "Windows opens its own screen snipping when Print Screen is pressed, so Pixmerle and Windows both react "
         "to the key.\r\n\r\nLet Pixmerle have",
         "Windows may apply it only after you sign in again.)", "Do not ask again", "&Yes", "&No"},
        {1,
         "Windows открывает собственное средство создания снимков экрана при нажатии Print Screen, поэтому на "
         "клавишу реагируют и Pixmerle, и Windows.\r\n\r\nОтдать клавишу",
         "только после повторного входа в систему.)", "Больше не спрашивать", "&Да", "&Нет"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Program program;
        StartWith(program, {Dword(1), {{"Language", Dword(static_cast<std::uint32_t>(c.language))}}});
        ASSERT_EQ(program.fakes.dialogs.questions.size(), 1U);
        const CheckBoxQuestion& q = program.fakes.dialogs.questions[0];
        // A search limited to position 0 matches only a prefix.
        EXPECT_EQ(q.text.rfind(c.textStart, 0), 0U) << q.text;
        EXPECT_TRUE(q.text.ends_with(c.textEnd)) << q.text;
        EXPECT_EQ(q.caption, "Pixmerle");
        EXPECT_EQ(q.icon, MessageIcon::Question);
        EXPECT_EQ(q.checkText, c.check);
        EXPECT_FALSE(q.checked);
        EXPECT_EQ(q.yesText, c.yes);
        EXPECT_EQ(q.noText, c.no);
    }
}

// What each answer writes, and whether the next start asks again.
TEST(PrintScreenNotice, Answers) {
    // snippingAfter 1 means the system still has the key. In the pass with the value missing it
    // stands for "still missing", as nothing is written then. A checked box counts only without a
    // Yes: after Yes the 0 already stops the question, so no notice is stored. Closing the box
    // counts as No.
    struct Case {
        const char* name;
        int answer;
        bool checked;
        std::uint32_t snippingAfter;
        bool noticeStored;
    };
    const Case cases[] = {
        {"Yes", answer::Yes, false, 0, false},
        {"Yes with the box checked", answer::Yes, true, 0, false},
        {"No", answer::No, false, 1, false},
        {"No, do not ask again", answer::No, true, 1, true},
        {"closed, do not ask again", answer::Cancel, true, 1, true},
    };
    // The same answers where the value is missing on Windows 11: Yes writes it (into the existing
    // key); the others leave it missing, which still means on there.
    for (const bool missing : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (missing ? ", value missing on Windows 11" : ""));
            Program program;
            StartWith(
                program,
                {missing ? std::nullopt : std::optional(Dword(1)), {}, c.answer, c.checked, missing ? 22000U : 19045U});
            ASSERT_EQ(program.fakes.dialogs.questions.size(), 1U);
            auto& keyboard = program.fakes.registry.keys[KeyboardKey];
            // Looked up with contains, since indexing the map would insert the value being tested
            // for. The one entry left is the seeded keyboard delay.
            if (missing && c.snippingAfter == 1) {
                EXPECT_FALSE(keyboard.contains(Snipping));
                EXPECT_EQ(keyboard.size(), 1U);
            } else {
                EXPECT_TRUE(IsDword(keyboard[Snipping], c.snippingAfter));
                EXPECT_EQ(keyboard.size(), 2U);  // nothing else written there
            }
            const RegistryValue* notice = program.stored("PrintScreenNotice");
            EXPECT_EQ(notice != nullptr, c.noticeStored);
            if (notice != nullptr) {
                EXPECT_TRUE(IsDword(*notice, 0));
            }
            // The whole settings key has to be empty, not just the notice: answering must not save
            // other settings as a side effect.
            if (!c.noticeStored) {
                EXPECT_TRUE(program.fakes.registry.keys[testing::SettingsKey].empty());
            }

            // The next start, on the same system, with what this one left behind.
            Program next;
            // Handed over before the start, so the second program decides from the stored values
            // alone.
            next.fakes.registry = program.fakes.registry;
            next.fakes.system.build = program.fakes.system.build;
            next.fakes.dialogs.nextAnswer = answer::No;
            ASSERT_TRUE(next.app.start(1));
            next.form().Timer1.tick();
            // A plain No leaves 1 and no notice, so it is asked again; Yes leaves 0, and No with
            // the box checked leaves a notice, so neither is.
            EXPECT_EQ(next.fakes.dialogs.questions.size(), c.snippingAfter == 1 && !c.noticeStored ? 1U : 0U);
        }
    }
}

}  // namespace
}  // namespace pixmerle
