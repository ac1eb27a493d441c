/*
 * Checks how the autorun box and the scope list become a value under one of the two Run keys, with
 * a fake registry and fake dialogs. The controls are set first and UpdateAutorun is then called by
 * hand, since clicking the box writes nothing. Where a root is refused, that is done after the
 * start, so the start itself runs with full access; the tests then look at the values left behind
 * and the boxes shown.
 */
#include <gtest/gtest.h>

#include "i18n/text_table.h"
#include "settings/autorun.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

using testing::Lower;
using testing::Program;
using testing::Sz;

const std::string Hklm = fake::FakeRegistry::keyName(RegistryRoot::LocalMachine, RunKeyPath);
const std::string Hkcu = fake::FakeRegistry::keyName(RegistryRoot::CurrentUser, RunKeyPath);

TEST(Autorun, UpdateLeavesAtMostOneValueUnderTheChosenRoot) {
    enum Entry { None, Old, New };  // what each root holds afterwards
    struct Case {
        const char* name;
        bool checked;
        int scope;
        const char* refusedRoot;  // a Run key the user may not open
        // Old covers two outcomes: a refused root cannot be changed, and when the chosen root is
        // refused the other root keeps its old value too. Unchecking differs: the current user's
        // value goes even if the all-users one cannot be removed.
        Entry hklm;
        Entry hkcu;
        // Both index the AutorunRefused text: a refused all-users scope gives row 0 and then row
        // 2, a refused current-user scope row 1 and then row 3.
        int toldRow;  // the box that says nothing was registered (-1: none), and the row it adds
        int keptRow;
    };
    const Case cases[] = {
        {"all users", true, 0, nullptr, New, None, -1, -1},
        {"current user", true, 1, nullptr, None, New, -1, -1},
        {"no scope selected", true, -1, nullptr, None, New, -1, -1},
        {"unchecked", false, 0, nullptr, None, None, -1, -1},
        // The working entry of the current user stays, and the box says so.
        {"all users without rights", true, 0, "hklm", Old, Old, 0, 2},
        {"current user refused", true, 1, "hkcu", Old, Old, 1, 3},
        {"unchecked without rights", false, 0, "hklm", Old, None, -1, -1},
    };
    // The path has spaces, so the registered command must be quoted, or Windows could try
    // C:\Program as the executable.
    const std::string exe = "C:\\Program Files\\Pix merle\\pixmerle.exe";
    const std::string old = "\"C:\\Old\\pixmerle.exe\"";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program p;
        p.fakes.system.args = {exe};
        p.start(nullptr);
        // Stale entries under both roots, and a neighbour that must survive.
        for (const std::string& key : {Hklm, Hkcu}) {
            // Seeded after the start, so UpdateAutorun finds exactly these values whatever the
            // start did to the keys.
            p.fakes.registry.keys[key][Lower(AutorunValueName)] = Sz(old);
            p.fakes.registry.keys[key]["other"] = Sz("x");
        }
        if (c.refusedRoot) p.fakes.registry.refused = {std::string(c.refusedRoot) == "hklm" ? Hklm : Hkcu};
        TForm2& f = p.form();
        f.mainSettings.CheckBox2.setChecked(c.checked);
        f.mainSettings.ComboBox3.setItemIndex(c.scope);

        f.settings().UpdateAutorun();

        auto& hklm = p.fakes.registry.keys[Hklm];
        auto& hkcu = p.fakes.registry.keys[Hkcu];
        // An absent value reads as an empty string, which is also expected(None), so one
        // comparison covers removal and content.
        const auto value = [](auto& key) -> std::string {
            auto it = key.find(Lower(AutorunValueName));
            return it == key.end() ? std::string() : std::string(it->second.data.begin(), it->second.data.end());
        };
        const auto expected = [&](Entry e) { return e == New ? "\"" + exe + "\"" : e == Old ? old : std::string(); };
        EXPECT_EQ(value(hklm), expected(c.hklm));
        EXPECT_EQ(value(hkcu), expected(c.hkcu));
        EXPECT_TRUE(hklm.contains("other"));
        EXPECT_TRUE(hkcu.contains("other"));
        if (c.hklm == New || c.hkcu == New) {
            EXPECT_EQ((c.hklm == New ? hklm : hkcu).at(Lower(AutorunValueName)).type, regtype::String);
        }
        ASSERT_EQ(p.fakes.dialogs.shown.size(), c.toldRow >= 0 ? 1U : 0U);
        if (c.toldRow >= 0) {
            const auto row = [](int index) {
                return std::string(
                    i18n::TableText("TForm2", "AutorunRefused", i18n::Prop::BoxText, Language::English, index));
            };
            EXPECT_EQ(p.fakes.dialogs.shown[0].text, row(c.toldRow) + "\r\n\r\n" + row(c.keptRow));
            EXPECT_EQ(p.fakes.dialogs.shown[0].icon, MessageIcon::Warning);
        }
    }
}

// Told once per run, in the interface language; never at log-off.
TEST(Autorun, RefusedAllUsersValueIsToldOncePerRun) {
    for (const bool endSession : {false, true}) {
        SCOPED_TRACE(endSession);
        Program p;
        p.start(nullptr);
        p.fakes.registry.refused = {Hklm};
        TForm2& f = p.form();
        f.mainSettings.ComboBox8.select(1);
        f.mainSettings.ComboBox3.setItemIndex(0);
        // The end of the session meets the same refused root without a box. The other pass calls
        // UpdateAutorun twice to see that the second refusal stays silent.
        if (endSession) {
            f.EndSession();
            EXPECT_TRUE(p.fakes.dialogs.shown.empty());
            continue;
        }
        f.settings().UpdateAutorun();
        f.settings().UpdateAutorun();
        ASSERT_EQ(p.fakes.dialogs.shown.size(), 1U);
        // No old entry was seeded here, so the text is row 0 alone, without the second paragraph
        // about a kept entry.
        EXPECT_EQ(p.fakes.dialogs.shown[0].text,
                  i18n::TableText("TForm2", "AutorunRefused", i18n::Prop::BoxText, Language::Russian, 0));
    }
}

TEST(Autorun, FirstStartRegistersForTheCurrentUser) {
    Program p;
    p.fakes.system.args = {"C:\\Pixmerle\\pixmerle.exe"};
    p.start(nullptr);
    EXPECT_EQ(p.form().mainSettings.ComboBox3.itemIndex(), 1);
    // With index 1 chosen, a refused all-users root must neither stop the current user's value nor
    // raise a box.
    p.fakes.registry.refused = {Hklm};  // a standard user
    p.form().settings().UpdateAutorun();
    EXPECT_TRUE(p.fakes.registry.keys[Hkcu].contains(Lower(AutorunValueName)));
    EXPECT_TRUE(p.fakes.dialogs.shown.empty());
}

TEST(Autorun, ClickOnlyEnablesTheScopeList) {
    Program p;
    p.start(nullptr);
    TForm2& f = p.form();
    // Drops what the start wrote, so an empty list below means that the clicks wrote nothing.
    p.fakes.registry.writeOrder.clear();
    f.mainSettings.CheckBox2.click();
    EXPECT_FALSE(f.mainSettings.ComboBox3.enabled());
    f.mainSettings.CheckBox2.click();
    EXPECT_TRUE(f.mainSettings.ComboBox3.enabled());
    EXPECT_TRUE(p.fakes.registry.writeOrder.empty());
    // Asked with contains, because operator[] would create the key.
    EXPECT_FALSE(p.fakes.registry.keys.contains(Hkcu));
}

}  // namespace
}  // namespace pixmerle
