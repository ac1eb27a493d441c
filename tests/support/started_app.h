#pragma once
// The program started on the fake platform and initialised by its first tick: where every
// form test begins. `Program` seeds the settings key first when a test gives values;
// `StartedApp` is the gtest fixture over it for tests that need no seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/application.h"
#include "settings/setting.h"
#include "settings/settings_store.h"
#include "tests/support/fake/fake_platform.h"
#include "tests/support/manual_jobs.h"

namespace pixmerle::testing {

inline RegistryValue Dword(std::uint32_t v) {
    RegistryValue value{regtype::Dword, {}};
    for (int i = 0; i < 4; ++i) value.data.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return value;
}
inline RegistryValue Sz(const std::string& text, unsigned type = regtype::String) {
    return RegistryValue{type, {text.begin(), text.end()}};
}
inline RegistryValue Raw(unsigned type, std::initializer_list<std::uint8_t> bytes) {
    return RegistryValue{type, bytes};
}

using fake::Lower;

inline const std::string SettingsKey = fake::FakeRegistry::keyName(RegistryRoot::CurrentUser, SettingsKeyPath);

struct Program {
    fake::FakePlatform fakes;
    // The writers' jobs (saves, clipboard copies) run when the test says: settle(), or jobs.
    ManualJobs jobs;
    // The writers run on their own threads, as in the program (the thread-sanitized tests).
    bool writerThreads = false;
    Application app{fakes.platform};

    // Seeds the key (created even when empty) unless `values` is null, starts and runs the
    // first tick, which only initialises.
    void start(const std::map<std::string, RegistryValue>* values) {
        if (values != nullptr) {
            auto& key = fakes.registry.keys[SettingsKey];
            for (const auto& [name, value] : *values) key[Lower(name)] = value;
        }
        if (!app.start(1)) throw std::runtime_error("start refused");
        if (!writerThreads) form().pipeline().runWritersOn(jobs);
        form().Timer1.tick();
    }
    TForm2& form() { return app.mainForm(); }
    // What the writers have queued is done, and the next tick takes the outcomes.
    void settle() {
        jobs.runAll();
        form().Timer1.tick();
    }
    // The stored value, or none.
    [[nodiscard]] const RegistryValue* stored(const std::string& name) {
        auto& key = fakes.registry.keys[SettingsKey];
        auto it = key.find(Lower(name));
        return it == key.end() ? nullptr : &it->second;
    }
};

// Every stored setting's name in load order, as the main window's rows give them.
inline const std::vector<std::string>& SettingNames() {
    static const std::vector<std::string> names = [] {
        Program program;
        program.start(nullptr);
        const SettingRows rows = program.form().settings().settingRows();
        std::vector<std::string> inLoadOrder;
        for (const Setting* row : InLoadOrder(rows)) inLoadOrder.emplace_back(row->name);
        return inLoadOrder;
    }();
    return names;
}
inline std::size_t SettingCount() { return SettingNames().size(); }

// A fixture that needs the platform set up first does so, then calls SetUp().
class StartedApp : public ::testing::Test, protected Program {
protected:
    void SetUp() override { ASSERT_NO_THROW(start(nullptr)); }
    // The quit request the close handler reads, as the quit command leaves it.
    bool& quitRequested() { return form().quitRequested_; }
};

}  // namespace pixmerle::testing
