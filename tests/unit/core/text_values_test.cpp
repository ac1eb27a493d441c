/*
 * Runs two text helpers of the core over tables of inputs: one turns text into a 32-bit integer or
 * nothing, the other cuts a path down to its folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/directory_part.h"
#include "core/parse_integer.h"

namespace pixmerle {
namespace {

TEST(TextValues, ParseIntegerFollowsTheFrameworkRule) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // Leading spaces, a sign, leading zeros and the hex prefixes $ and 0x are accepted; a trailing
    // space is not. One above INT32_MAX gives no value instead of wrapping round.
    const Case cases[] = {
        {"0", 0},
        {"007", 7},
        {"  42", 42},
        {"-5", -5},
        {"+5", 5},
        {"$1F", 31},
        {"0x10", 16},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"12 ", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInteger(c.text), c.value);
    }
}

TEST(TextValues, DirectoryPartEndsAtTheLastBackslashOrColon) {
    struct Case {
        const char* path;
        const char* directory;
    };
    // The separator stays in the result, so folder + file name gives the path again. Without a
    // separator the folder is empty.
    const Case cases[] = {
        {"C:\\Shots\\a.png", "C:\\Shots\\"},
        {"D:a.bmp", "D:"},
        {"NoName", ""},
        {"", ""},
        {"\\\\server\\share\\x.tif", "\\\\server\\share\\"},
        {"C:\\Shots\\", "C:\\Shots\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DirectoryPart(c.path), c.directory);
    }
}

}  // namespace
}  // namespace pixmerle
