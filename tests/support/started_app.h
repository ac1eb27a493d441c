#pragma once
// The program started on the fake platform and initialised by its first tick: where most form
// tests begin. A fixture that needs the platform set up first does so, then calls SetUp().
#include <gtest/gtest.h>

#include "app/application.h"
#include "tests/support/fake/fake_platform.h"

namespace pixmerle::test {

class StartedApp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.start(1));
        form().Timer1.tick();  // the first tick only initialises
    }
    TForm2& form() { return app.mainForm(); }

    fake::FakePlatform fakes;
    Application app{fakes.platform};
};

}  // namespace pixmerle::test
