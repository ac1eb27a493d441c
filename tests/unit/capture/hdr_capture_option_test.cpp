// The "HdrCapture" box: on at the first start, followed by the grabber, stored as a DWORD.
#include <gtest/gtest.h>

#include "tests/support/started_app.h"

namespace pixmerle {
namespace {

using testing::Program;

TEST(HdrCaptureOption, OnAtFirstStartTheGrabberFollowsTheBoxAndTheSettingIsStored) {
    Program p;
    // Starts with no stored values, so the box shows its default.
    p.start(nullptr);
    TForm2& f = p.form();
    EXPECT_TRUE(f.hdrCapture.CheckBoxHdr.checked());
    EXPECT_TRUE(p.fakes.grabber.hdrCapture);

    // The click alone has to reach the grabber: it is checked before anything is saved.
    f.hdrCapture.CheckBoxHdr.click();
    EXPECT_FALSE(p.fakes.grabber.hdrCapture);
    ASSERT_TRUE(f.settings().SaveSettings());
    // Asserted, because the next lines read through this pointer.
    ASSERT_NE(p.stored("HdrCapture"), nullptr);
    EXPECT_EQ(p.stored("HdrCapture")->type, regtype::Dword);
    EXPECT_EQ(p.stored("HdrCapture")->data, testing::Dword(0).data);

    f.hdrCapture.CheckBoxHdr.click();
    EXPECT_TRUE(p.fakes.grabber.hdrCapture);
    ASSERT_TRUE(f.settings().SaveSettings());
    EXPECT_EQ(p.stored("HdrCapture")->data, testing::Dword(1).data);
}

TEST(HdrCaptureOption, AStoredValueOfTheWrongKindKeepsTheDefault) {
    // Read as a number, the text "0" would switch the box off. A box that is still on shows that
    // the value was passed over because of its type.
    const std::map<std::string, RegistryValue> stored{{"HdrCapture", testing::Sz("0")}};
    Program p;
    p.start(&stored);
    EXPECT_TRUE(p.form().hdrCapture.CheckBoxHdr.checked());
    EXPECT_TRUE(p.fakes.grabber.hdrCapture);
}

}  // namespace
}  // namespace pixmerle
