#include "output/file_name_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace pixmerle {
namespace {

TEST(FileNameRules, OnlyPlainNamesDirectlyInTheFolder) {
    struct Case {
        std::string name;
        bool plain;
    };
    const Case cases[] = {
        {"Screenshot-0", true},
        {"30,10,04(14-05-09)", true},
        {"0", true},
        {"", true},
        {"Снимок экрана-7", true},
        {"..x-0", true},
        {"a.b.c", true},
        {" lead", true},
        {".hidden", true},
        {"CONSOLE", true},
        {"NULL", true},
        {"COM10", true},
        {"COM0", true},
        {"LPT", true},
        {"xNUL", true},
        {"CON$", true},
        {"a.NUL", true},
        // Separators and the other characters a file name cannot hold.
        {"..\\x-0", false},
        {"a/b", false},
        {"C:x", false},
        {"a*", false},
        {"a?", false},
        {"a\"b", false},
        {"a<b", false},
        {"a>b", false},
        {"a|b", false},
        // Control characters, the terminating zero included.
        {"a\tb", false},
        {"a\x1F", false},
        {std::string("a\0b", 3), false},
        {"a\rb", false},
        // The system drops a trailing dot or blank: the name would change.
        {"a.", false},
        {"a ", false},
        {"..", false},
        {".", false},
        // Devices, in any case, with anything after the first dot, blanks before it aside.
        {"CON", false},
        {"con", false},
        {"PRN", false},
        {"AUX", false},
        {"NUL", false},
        {"nul.txt", false},
        {"NUL.0", false},
        {"NUL .x", false},
        {"COM1", false},
        {"com9.x.y", false},
        {"LPT1", false},
        {"Lpt9", false},
        {"CONIN$", false},
        {"conout$.log", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << '"' << c.name << '"';
}

}  // namespace
}  // namespace pixmerle
