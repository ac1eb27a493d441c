/*
 * Checks the text rules behind a saved file's name, then the geometry of the preview picture. A
 * name is generated from a format number and either the clock or a text and number, joined to the
 * folder, and given a suffix if it is taken. The tests follow that path, then the advance of the
 * number and the keys its fields accept. Existing files are simulated by a callback, so nothing
 * touches the disk.
 */
#include <gtest/gtest.h>

#include <set>

#include "output/naming.h"
#include "output/preview_layout.h"

namespace pixmerle {
namespace {

TEST(Naming, GeneratedNames) {
    const LocalTime clock{2004, 10, 30, 14, 5, 9, 0};
    const LocalTime early{2009, 1, 2, 3, 4, 5, 0};
    struct Case {
        int format;
        LocalTime time;
        const char* text;
        const char* number;
        const char* name;
    };
    // Dates read day, month, two-digit year, each padded to two digits: 2 January 2009 gives
    // 02,01,09. The number is pasted as text, so 007 keeps its zeros and "1." passes unchecked. A
    // format outside the known ones yields an empty name.
    const Case cases[] = {
        {NameDateTime, clock, "x", "1", "30,10,04(14-05-09)"},
        {NameTimeDate, clock, "x", "1", "14-05-09(30,10,04)"},
        {NameDateTime, early, "", "", "02,01,09(03-04-05)"},
        {NameTimeDate, early, "", "", "03-04-05(02,01,09)"},
        {NameTextNumber, clock, "Screenshot-", "0", "Screenshot-0"},
        {NameTextNumber, clock, "Screenshot-", "007", "Screenshot-007"},
        {NameTextNumber, clock, "", "0", "0"},
        {NameTextNumber, clock, "Screenshot-", "1.", "Screenshot-1."},
        {3, clock, "x", "1", ""},
        {-1, clock, "x", "1", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GeneratedName(c.format, c.time, c.text, c.number), c.name) << c.name;
}

TEST(Naming, BasePathAlwaysInsertsOneBackslash) {
    const LocalTime t{};
    // The backslash is added without looking at the folder's end, so "D:\" gets a second one and
    // an empty folder still gets one. An unknown format empties the whole path, not just the name.
    EXPECT_EQ(ComposeBasePath("C:\\Screenshots", 2, t, "Screenshot-", "0"), "C:\\Screenshots\\Screenshot-0");
    EXPECT_EQ(ComposeBasePath("D:\\", 2, t, "Screenshot-", "0"), "D:\\\\Screenshot-0");
    EXPECT_EQ(ComposeBasePath("", 2, t, "Screenshot-", "0"), "\\Screenshot-0");
    EXPECT_EQ(ComposeBasePath("C:\\S", -1, t, "Screenshot-", "0"), "");
}

TEST(Naming, SuffixSearchCountsAFileOfAnyFormat) {
    struct Case {
        std::set<std::string> existing;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "D\\S-0"},
        {{"D\\S-0.bmp"}, "D\\S-0(1)"},
        {{"D\\S-0.jpg", "D\\S-0(1).tif"}, "D\\S-0(2)"},
        {{"D\\S-0.png", "D\\S-0(1).png", "D\\S-0(2).bmp", "D\\S-0(3).jpg"}, "D\\S-0(4)"},
        {{"D\\S-0.gif", "D\\S-0"}, "D\\S-0"},  // other names do not count
    };
    for (const Case& c : cases) {
        // Stands in for the disk: a name counts as taken only if the case lists it, extension
        // included.
        const auto exists = [&c](const std::string& p) { return c.existing.contains(p); };
        EXPECT_EQ(FreeBasePath("D\\S-0", exists), c.expected);
    }
}

TEST(Naming, SuffixSearchGivesUpAfterTheLastNumber) {
    long long asked = 0;
    const auto everythingTaken = [&asked](const std::string&) {
        ++asked;
        return true;
    };
    // With 3 as the last number, S, S(1), S(2) and S(3) are asked about and found taken. S(4) is
    // then returned without being asked about, so a result past the limit is not known to be free.
    EXPECT_EQ(FreeBasePath("S", everythingTaken, 3), "S(4)");
    EXPECT_EQ(asked, 4);  // one test per name: the first extension already takes it
    EXPECT_EQ(LastSuffix, 999'999'999);
}

TEST(Naming, NumberAdvance) {
    // The text is read as a number and written anew, so 007 becomes 8 without its zeros. 999999999
    // wraps to 0 instead of growing a tenth digit.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "1"}, {"41", "42"}, {"007", "8"}, {"999999998", "999999999"}, {"999999999", "0"}, {"-3", "-2"},
    };
    for (const auto& [before, after] : cases) EXPECT_EQ(AdvancedNumber(before), after) << before;
    for (const char* bad : {"1.", ".", "", "12a", "99999999999", "+"}) {
        EXPECT_THROW((void)AdvancedNumber(bad), NumberConversionError) << bad;
    }
    // The loop above already requires "1." to throw, so this block only has to check the message.
    try {
        (void)AdvancedNumber("1.");
    } catch (const NumberConversionError& e) {
        EXPECT_STREQ(e.what(), "'1.' is not a valid integer value");
    }
}

TEST(Naming, KeyFilters) {
    struct Case {
        char key;
        bool text;
        bool number;
    };
    // The number field takes less than the text field: it refuses Ctrl + C, Ctrl + V and the minus
    // sign. It does take a full stop, so a typed "1." gets past this filter and fails only in
    // AdvancedNumber.
    const Case cases[] = {
        {'/', false, false},   {'\\', false, false}, {'*', false, false},
        {'|', false, false},   {'?', false, false},  {'"', false, false},
        {'<', false, false},   {'>', false, false},  {':', false, false},
        {'a', true, false},    {'0', true, true},    {'9', true, true},
        {'.', true, true},     {'\b', true, true},   {'\x03', true, false},                   // Ctrl + C
        {'\x16', true, false},                                                                // Ctrl + V
        {'-', true, false},    {' ', true, false},   {static_cast<char>(0x80), true, false},  // beyond ASCII
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextKeyAllowed(c.key), c.text) << int(c.key);
        EXPECT_EQ(NumberKeyAllowed(c.key), c.number) << int(c.key);
    }
}

TEST(Naming, PathLengthCountsWhatTheSystemCounts) {
    // Lengths are in UTF-16 units, not UTF-8 bytes: the Cyrillic path below is 3 + 6 = 9 units but
    // 15 bytes.
    EXPECT_EQ(SystemPathLength("C:\\a"), 4U);
    EXPECT_EQ(SystemPathLength("C:\\Снимки"), 9U);            // two bytes, one unit each
    EXPECT_EQ(SystemPathLength("C:\\\xF0\x9F\x93\xB7"), 5U);  // outside the basic plane: two units
}

TEST(PreviewLayout, ScalesDownOnlyAndCentresWhenScaled) {
    struct Case {
        int w, h;
        ui::Bounds expected;
    };
    // The frame is 496 x 335 at (6, 8), and fractions are dropped. For 1280 x 1024 the height
    // limits: 335 * 1280 / 1024 gives 418, and the left edge is 6 + (496 - 418) / 2 = 45. An empty
    // picture gets the whole frame.
    const Case cases[] = {
        {100, 50, {6, 8, 100, 50}},       // own size, top-left of the frame
        {496, 335, {6, 8, 496, 335}},     // exactly fits
        {1280, 1024, {45, 8, 418, 335}},  // height limits
        {1920, 1080, {6, 36, 496, 279}},  // width limits
        {2000, 10, {6, 174, 496, 2}},    {0, 0, {6, 8, 496, 335}},
    };
    for (const Case& c : cases) EXPECT_EQ(PreviewPictureBounds(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

}  // namespace
}  // namespace pixmerle
