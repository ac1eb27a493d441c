/*
 * Checks WrapLongWords with a measure of ten pixels a character: it puts \r\n into words wider
 * than the box, after a path separator where it can, and leaves all other text as it was.
 */
#include <gtest/gtest.h>

#include "platform/box_text_wrap.h"

namespace pixmerle {
namespace {

// Ten pixels a character (a UTF-8 sequence counts once).
int tenPerCharacter(std::string_view text) {
    int characters = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence and add nothing, so \xD0\xB0 measures
    // 10.
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return 10 * characters;
}

TEST(BoxTextWrap, BreaksOnlyWordsWiderThanTheBox) {
    struct Case {
        const char* name;
        const char* text;
        int maxWidth;
        const char* wrapped;
    };
    const Case cases[] = {
        {"short text kept", "Error at save to file.\r\nC:\\a\\b.png: denied", 200,
         "Error at save to file.\r\nC:\\a\\b.png: denied"},
        {"long words of prose are the system's to wrap", "one two three four five six", 50,
         "one two three four five six"},
        {"a path breaks after its separators", "C:\\Users\\someone\\Pictures\\shot.png: gone", 120,
         "C:\\Users\\\r\nsomeone\\\r\nPictures\\\r\nshot.png: gone"},
        {"a separator-less run breaks where it must", "abcdefghijklmno", 50, "abcde\r\nfghij\r\nklmno"},
        {"forward slashes too", "//server/share/folder", 100, "//server/\r\nshare/\r\nfolder"},
        {"never inside a UTF-8 sequence", "\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3", 20,
         "\xD0\xB0\xD0\xB1\r\n\xD0\xB2\xD0\xB3"},
        {"narrower than a character: one a line", "abc", 5, "a\r\nb\r\nc"},
        {"blanks and breaks around kept", "  x\r\n\r\nC:\\aaaa\\bbbb  ", 60, "  x\r\n\r\nC:\\\r\naaaa\\\r\nbbbb  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WrapLongWords(c.text, c.maxWidth, tenPerCharacter), c.wrapped);
    }
}

}  // namespace
}  // namespace pixmerle
