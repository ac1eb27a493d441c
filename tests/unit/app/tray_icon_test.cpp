#include "app/tray_icon.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/fake/fake_platform.h"
#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

using Op = fake::FakeTray::Op;

std::vector<Op> Ops(const fake::FakeTray& tray) {
    std::vector<Op> ops;
    for (const auto& c : tray.calls) ops.push_back(c.op);
    return ops;
}

TEST(TrayIcon, TalksToTheShellOnlyWhenTheIconMustChange) {
    struct Case {
        const char* what;
        int failingAdds;      // adds the shell refuses
        bool alreadyThere;    // a refused add that reached the shell all the same
        std::vector<Op> ops;  // over four ensures for the same window
    };
    const Case cases[] = {
        {"added once", 0, false, {Op::Add}},
        {"a failed add is retried until one succeeds", 2, false, {Op::Add, Op::Modify, Op::Add, Op::Modify, Op::Add}},
        {"a busy shell's refused add is found by a modify", 1, true, {Op::Add, Op::Modify}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake::FakeTray tray;
        tray.failingAdds = c.failingAdds;
        tray.shown = c.alreadyThere;
        TrayIcon icon(tray, {});
        for (int tick = 0; tick < 4; ++tick) icon.ensure(7);
        EXPECT_EQ(Ops(tray), c.ops);
        EXPECT_TRUE(icon.shown());
        EXPECT_EQ(tray.calls.back().record.window, 7u);
    }
}

TEST(TrayIcon, AnotherWindowIsAModifyAndAnAddWhenTheIconIsGone) {
    fake::FakeTray tray;
    TrayIcon icon(tray, {});
    icon.ensure(1);
    icon.ensure(2);
    EXPECT_EQ(Ops(tray), (std::vector<Op>{Op::Add, Op::Modify}));
    tray.shown = false;  // lost without a notice
    icon.ensure(3);
    EXPECT_EQ(Ops(tray), (std::vector<Op>{Op::Add, Op::Modify, Op::Modify, Op::Add}));
    EXPECT_TRUE(tray.shown);
    EXPECT_EQ(tray.calls.back().record.window, 3u);
}

TEST(TrayIcon, RemovalsWantedAndOwn) {
    fake::FakeTray tray;
    TrayIcon icon(tray, {});
    icon.ensureRemoved();  // never added: nothing to say
    EXPECT_TRUE(tray.calls.empty());
    icon.ensure(1);
    icon.ensureRemoved();
    icon.ensureRemoved();
    EXPECT_EQ(Ops(tray), (std::vector<Op>{Op::Add, Op::Remove}));
    icon.remove();  // the program's own removal always asks
    EXPECT_EQ(tray.calls.size(), 3u);
    EXPECT_FALSE(icon.shown());
}

class TrayIconTicks : public testing::StartedApp {
protected:
    // Ticks a few times; returns what the shell was asked meanwhile.
    std::vector<Op> ticks() {
        fakes.tray.calls.clear();
        for (int i = 0; i < 3; ++i) form().Timer1.tick();
        return Ops(fakes.tray);
    }
};

TEST_F(TrayIconTicks, BackAfterEveryWayOfLosingIt) {
    EXPECT_EQ(ticks(), std::vector<Op>{Op::Add});
    EXPECT_EQ(ticks(), std::vector<Op>{});

    fakes.tray.shown = false;  // the shell restarted and says so
    form().TaskbarCreated();
    EXPECT_EQ(ticks(), std::vector<Op>{Op::Add});
    EXPECT_TRUE(fakes.tray.shown);

    form().mainSettings.CheckBox5.setChecked(true);  // "Stay on top" removes it first
    EXPECT_FALSE(fakes.tray.shown);
    EXPECT_EQ(ticks(), std::vector<Op>{Op::Add});
    EXPECT_TRUE(fakes.tray.shown);

    form().mainSettings.CheckBox3.setChecked(false);
    EXPECT_EQ(ticks(), std::vector<Op>{Op::Remove});
    form().mainSettings.CheckBox3.setChecked(true);
    fakes.tray.failingAdds = 1;  // the shell is not ready yet when the box is checked again
    EXPECT_EQ(ticks(), (std::vector<Op>{Op::Add, Op::Modify, Op::Add}));
    EXPECT_TRUE(fakes.tray.shown);
}

}  // namespace
}  // namespace pixmerle
