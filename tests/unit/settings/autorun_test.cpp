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
    struct Case {
        const char* name;
        bool checked;
        int scope;
        bool hklmRefused;
        bool inHklm;
        bool inHkcu;
        bool told;  // the box that says nothing was registered
    };
    const Case cases[] = {
        {"all users", true, 0, false, true, false, false},
        {"current user", true, 1, false, false, true, false},
        {"no scope selected", true, -1, false, false, true, false},
        {"unchecked", false, 0, false, false, false, false},
        {"all users without rights", true, 0, true, false, false, true},
        {"unchecked without rights", false, 0, true, false, false, false},
    };
    const std::string exe = "C:\\Program Files\\Pix merle\\pixmerle.exe";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program p;
        p.fakes.system.args = {exe};
        p.start(nullptr);
        // Stale entries under both roots, and a neighbour that must survive.
        for (const std::string& key : {Hklm, Hkcu}) {
            p.fakes.registry.keys[key][Lower(AutorunValueName)] = Sz("\"C:\\Old\\pixmerle.exe\"");
            p.fakes.registry.keys[key]["other"] = Sz("x");
        }
        if (c.hklmRefused) p.fakes.registry.refused = {Hklm};
        TForm2& f = p.form();
        f.mainSettings.CheckBox2.setChecked(c.checked);
        f.mainSettings.ComboBox3.setItemIndex(c.scope);

        f.UpdateAutorun();

        auto& hklm = p.fakes.registry.keys[Hklm];
        auto& hkcu = p.fakes.registry.keys[Hkcu];
        const auto value = [](auto& key) -> std::string {
            auto it = key.find(Lower(AutorunValueName));
            return it == key.end() ? std::string() : std::string(it->second.data.begin(), it->second.data.end());
        };
        const std::string expected = "\"" + exe + "\"";
        if (c.hklmRefused) {
            EXPECT_EQ(value(hklm), "\"C:\\Old\\pixmerle.exe\"");  // could not be touched
        } else {
            EXPECT_EQ(value(hklm), c.inHklm ? expected : "");
        }
        EXPECT_EQ(value(hkcu), c.inHkcu ? expected : "");
        EXPECT_TRUE(hklm.contains("other"));
        EXPECT_TRUE(hkcu.contains("other"));
        if (c.inHklm || c.inHkcu) {
            EXPECT_EQ((c.inHklm ? hklm : hkcu).at(Lower(AutorunValueName)).type, regtype::String);
        }
        ASSERT_EQ(p.fakes.dialogs.shown.size(), c.told ? 1U : 0U);
        if (c.told) {
            EXPECT_EQ(p.fakes.dialogs.shown[0].text,
                      i18n::TableText("TForm2", "AutorunRefused", i18n::Prop::BoxText, Language::English, 0));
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
        if (endSession) {
            f.EndSession();
            EXPECT_TRUE(p.fakes.dialogs.shown.empty());
            continue;
        }
        f.UpdateAutorun();
        f.UpdateAutorun();
        ASSERT_EQ(p.fakes.dialogs.shown.size(), 1U);
        EXPECT_EQ(p.fakes.dialogs.shown[0].text,
                  i18n::TableText("TForm2", "AutorunRefused", i18n::Prop::BoxText, Language::Russian, 0));
    }
}

TEST(Autorun, FirstStartRegistersForTheCurrentUser) {
    Program p;
    p.fakes.system.args = {"C:\\Pixmerle\\pixmerle.exe"};
    p.start(nullptr);
    EXPECT_EQ(p.form().mainSettings.ComboBox3.itemIndex(), 1);
    p.fakes.registry.refused = {Hklm};  // a standard user
    p.form().UpdateAutorun();
    EXPECT_TRUE(p.fakes.registry.keys[Hkcu].contains(Lower(AutorunValueName)));
    EXPECT_TRUE(p.fakes.dialogs.shown.empty());
}

TEST(Autorun, ClickOnlyEnablesTheScopeList) {
    Program p;
    p.start(nullptr);
    TForm2& f = p.form();
    p.fakes.registry.writeOrder.clear();
    f.mainSettings.CheckBox2.click();
    EXPECT_FALSE(f.mainSettings.ComboBox3.enabled());
    f.mainSettings.CheckBox2.click();
    EXPECT_TRUE(f.mainSettings.ComboBox3.enabled());
    EXPECT_TRUE(p.fakes.registry.writeOrder.empty());
    EXPECT_FALSE(p.fakes.registry.keys.contains(Hkcu));
}

}  // namespace
}  // namespace pixmerle
