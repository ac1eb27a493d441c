/*
 * Runs the single-instance check against a fake window list that records what is sent, restored
 * and brought forward. A search by window class and "UID" value either finds another instance or
 * tags the caller's own window. When another is found, checkinst sends it the quoted command line,
 * activates it and returns false; the first instance gets true and sends nothing.
 */
#include "app/checkinst.h"

#include <gtest/gtest.h>

#include "tests/support/fake/fake_platform.h"

namespace pixmerle {
namespace {

constexpr WindowId Own = 100;

fake::FakeInstanceWindows windowsWith(std::vector<fake::FakeInstanceWindows::Window> others) {
    fake::FakeInstanceWindows w;
    w.windows = std::move(others);
    // Own goes in last and untagged, so a "UID" found on it afterwards was set by the call under
    // test.
    w.windows.push_back({Own, "PixmerleApp", {}});
    return w;
}

TEST(FindRunningInstance, TagsOwnWindowWhenNoOtherCarriesTheTag) {
    // Untagged, other-valued and titled-but-untagged windows of the same class do not count.
    auto w = windowsWith({{1, "PixmerleApp", {}},
                          {2, "PixmerleApp", {{"UID", InstanceTag + 1}}},
                          {3, "OtherClass", {{"UID", InstanceTag}}}});
    EXPECT_EQ(FindRunningInstance(w, Own, InstanceTag), Own);
    EXPECT_EQ(w.property(Own, "UID"), InstanceTag);
    EXPECT_EQ(w.property(1, "UID"), 0u);
}

TEST(FindRunningInstance, ReturnsFirstTaggedWindowOfOwnClass) {
    auto w = windowsWith({{1, "PixmerleApp", {}},
                          {2, "PixmerleApp", {{"UID", InstanceTag}}},
                          {3, "PixmerleApp", {{"UID", InstanceTag}}}});
    EXPECT_EQ(FindRunningInstance(w, Own, InstanceTag), 2u);
    // The fake reads a missing property as 0: with window 2 already tagged, the caller must stay
    // untagged.
    EXPECT_EQ(w.property(Own, "UID"), 0u);
}

TEST(BuildCommandLine, QuotesEveryElementAndDoublesQuotes) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // Each element is preceded by a blank, so the text starts with one. An inner quote is doubled,
    // and an empty argument still yields a pair of quotes, which keeps its place.
    const Case cases[] = {
        {{"C:\\Tools\\pixmerle.exe", "abc"}, R"( "C:\Tools\pixmerle.exe" "abc")"},
        {{"C:\\p.exe"}, R"( "C:\p.exe")"},
        {{"C:\\p.exe", R"(say "hi")", ""}, R"( "C:\p.exe" "say ""hi""" "")"},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildCommandLine(c.args), c.expected);
}

TEST(Checkinst, SecondInstanceForwardsCommandLineWithZeroByteAndActivatesOwner) {
    auto w = windowsWith({{7, "PixmerleApp", {{"UID", InstanceTag}}, /*owner=*/0, false}});
    EXPECT_FALSE(checkinst(w, Own, {"C:\\Tools\\pixmerle.exe", "abc"}));
    ASSERT_EQ(w.sent.size(), 1u);
    const auto& sent = w.sent.front();
    EXPECT_EQ(sent.target, 7u);
    EXPECT_EQ(sent.sender, Own);
    EXPECT_EQ(sent.data, 0u);
    const std::string text = R"( "C:\Tools\pixmerle.exe" "abc")";
    EXPECT_EQ(sent.bytes, text + '\0');  // cbData counts the zero byte
    // The application window has no owner: nothing is restored, the null owner is brought forward.
    EXPECT_TRUE(w.restored.empty());
    EXPECT_EQ(w.foreground, std::vector<WindowId>{0});
}

TEST(Checkinst, FirstInstanceSendsNothing) {
    auto w = windowsWith({});
    EXPECT_TRUE(checkinst(w, Own, {"x.exe"}));
    EXPECT_TRUE(w.sent.empty());
}

TEST(ActivateInstance, RestoresMinimizedOwner) {
    // Window 6 is owned by the minimized window 5, so both the restore and the activation must go
    // to 5, not to 6 itself.
    auto w = windowsWith({{5, "Owner", {}, 0, true}, {6, "PixmerleApp", {}, 5, false}});
    ActivateInstance(w, 6);
    EXPECT_EQ(w.restored, std::vector<WindowId>{5});
    EXPECT_EQ(w.foreground, std::vector<WindowId>{5});
}

}  // namespace
}  // namespace pixmerle
