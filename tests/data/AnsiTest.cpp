/*
 * Checks toAnsi, which turns UTF-8 text into Windows-1252 bytes, and fromAnsi, which turns them
 * back.
 */
#include "data/Ansi.h"

#include <gtest/gtest.h>

#include <string>

using qv::fromAnsi;
using qv::toAnsi;

TEST(Ansi, WellFormedTextKeepsEveryCharacterWindows1252Holds) {
    EXPECT_EQ(toAnsi("Soir\xC3\xA9"
                     "e \xE2\x82\xAC 5"),
              "Soir\xE9"
              "e \x80 5");                                      // é, €
    EXPECT_EQ(toAnsi("\xF0\x9F\x8E\xB2 \xE4\xB8\x80"), "? ?");  // a die, a CJK sign
    // Characters that Windows-1252 holds survive the round trip unchanged.
    EXPECT_EQ(fromAnsi(toAnsi("Caf\xC3\xA9 \xC5\x93\xE2\x80\x9C")), "Caf\xC3\xA9 \xC5\x93\xE2\x80\x9C");
}

TEST(Ansi, BrokenUtf8GivesOneQuestionMarkPerBrokenSequence) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // Each byte of an overlong, surrogate, out-of-range or invalid sequence gives its own '?',
    // while a sequence cut short gives a single '?'. The last two cases are valid code points
    // outside Windows-1252, one '?' each.
    const Case cases[] = {
        {"overlong NUL", std::string("a\xC0\x80z"), "a??z"},
        {"overlong A", "\xC1\x81", "??"},
        {"overlong three bytes", "\xE0\x81\x81", "???"},
        {"overlong four bytes", "\xF0\x80\x80\x80", "????"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"byte that never starts a sequence", "\xF8\x88\x80\x80\x80", "?????"},
        {"stray continuation byte", "x\x80y", "x?y"},
        {"cut short before a letter",
         "\xE2\x82"
         "A",
         "?A"},
        {"cut short at the end", "ok\xE2\x82", "ok?"},
        {"largest code point", "\xF4\x8F\xBF\xBF", "?"},
        {"last before surrogates", "\xED\x9F\xBF", "?"},
    };
    for (const Case& c : cases) EXPECT_EQ(toAnsi(c.in), c.out) << c.name;
}
