#include "tools/pixwipe/wipe.h"

#include <gtest/gtest.h>

#include "tests/support/fake/fake_platform.h"

namespace pixmerle {
namespace {

constexpr const char* RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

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
    };
    std::string language = "English";
    bool running = false;
    int answer = 6;
    std::vector<Box> boxes;
};

class Pixwipe : public ::testing::Test {
protected:
    void SetUp() override {
        seedKey(RegistryRoot::CurrentUser, "Software", "Other");
        seedKey(RegistryRoot::CurrentUser, "Software\\Pixmerle", "Autorun");
        seedKey(RegistryRoot::CurrentUser, RunKey, "Pixmerle");
        seedKey(RegistryRoot::LocalMachine, RunKey, "Pixmerle");
        seedKey(RegistryRoot::CurrentUser, RunKey, "Other");
    }
    void seedKey(RegistryRoot root, const char* path, const char* value) {
        registry.open(root, path, true)->setString(value, "x");
    }
    bool has(RegistryRoot root, const char* path, const char* value) {
        auto key = registry.open(root, path, false);
        return key && key->query(value).has_value();
    }
    bool settingsKeyExists() { return registry.open(RegistryRoot::CurrentUser, "Software\\Pixmerle", false) != nullptr; }

    FakeHost host;
    fake::FakeRegistry registry;
};

TEST_F(Pixwipe, YesRemovesTheKeyAndBothAutorunValuesOnly) {
    registry.keys.erase(fake::FakeRegistry::keyName(RegistryRoot::LocalMachine, RunKey));  // a missing value is no error
    pixwipe::Run(host, registry);
    EXPECT_FALSE(settingsKeyExists());
    EXPECT_FALSE(has(RegistryRoot::CurrentUser, RunKey, "Pixmerle"));
    EXPECT_TRUE(has(RegistryRoot::CurrentUser, RunKey, "Other"));
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].text, "Remove all Settings of program Pixmerle   \rfrom system registry Windows?");
    EXPECT_EQ(host.boxes[0].flags, 0x44u);
    EXPECT_EQ(host.boxes[1].text, "All settings is successfully removed.    ");
    EXPECT_EQ(host.boxes[1].flags, 0x40u);
    for (const auto& box : host.boxes) EXPECT_EQ(box.caption, "Uninstall Pixmerle");

    host.boxes.clear();
    pixwipe::Run(host, registry);  // a second run finds nothing to remove
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].flags, 0x40u);
    EXPECT_NE(host.boxes[0].text.find("settings are already removed."), std::string::npos);
}

TEST_F(Pixwipe, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        bool running;
        int answer;
        unsigned lastFlags;
    };
    for (const Case c : {Case{"program running", true, 6, 0x30u}, Case{"answer No", false, 7, 0x44u}}) {
        SCOPED_TRACE(c.name);
        host.running = c.running;
        host.answer = c.answer;
        host.boxes.clear();
        pixwipe::Run(host, registry);
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].flags, c.lastFlags);
        EXPECT_TRUE(settingsKeyExists());
        EXPECT_TRUE(has(RegistryRoot::CurrentUser, RunKey, "Pixmerle"));
        EXPECT_TRUE(has(RegistryRoot::LocalMachine, RunKey, "Pixmerle"));
    }
}

TEST_F(Pixwipe, NoSettingsKeyLeavesAutorunValuesInPlace) {
    registry.keys.erase(fake::FakeRegistry::keyName(RegistryRoot::CurrentUser, "Software\\Pixmerle"));
    pixwipe::Run(host, registry);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].flags, 0x40u);
    EXPECT_TRUE(has(RegistryRoot::CurrentUser, RunKey, "Pixmerle"));
}

TEST_F(Pixwipe, LanguageFollowsTheExactSystemLanguageName) {
    struct Case {
        const char* language;
        bool russian;
    };
    for (const Case c : {Case{"Русский", true}, Case{"Russian", true}, Case{"Russian (Russia)", false},
                         Case{"russian", false}, Case{"English", false}}) {
        host.language = c.language;
        host.running = true;
        host.boxes.clear();
        pixwipe::Run(host, registry);
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text.starts_with("Прежде"), c.russian) << c.language;
    }
}

}  // namespace
}  // namespace pixmerle
