// Language files as the message dialogs read them: the INI forms organisers' files use, and the
// files shipped with the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/LanguageFile.h"
#include "support/GameBuilder.h"

using namespace qv;

namespace {

// One parsing case: INI text in, and the value expected under a single key of the parsed map, or
// the key's absence.
struct Case {
    const char* what;
    std::string text;
    std::string key;  // full name, "section/key"
    std::string value;
    // When false, the key must be missing from the map and value is not checked.
    bool present = true;
};

}  // namespace

TEST(LanguageFile, ValuesAsTheFilesWriteThem) {
    // Two worked names: "[Button%20Names]" decodes %20, so the key becomes "Button Names/Yes";
    // keys before any header and under "[general]" take no section prefix, so "j" is found as
    // plain "j", even though other section names are case-sensitive.
    const Case cases[] = {
        {"plain", "[Button Names]\nYes=&Ja\n", "Button Names/Yes", "&Ja"},
        {"CRLF, byte-order mark and comment lines", "\xEF\xBB\xBF; Deutsch\r\n[DLG Type]\r\nDlgError=Fehler\r\n",
         "DLG Type/DlgError", "Fehler"},
        {"spaces around key and value", "[A]\n  k  =  a b \t\n", "A/k", "a b"},
        {"';' ends the value", "[A]\nk=Oui ; note\n", "A/k", "Oui"},
        {"'#' is text", "[A]\n#k=1\nk=a # b\n", "A/k", "a # b"},
        {"quotes keep spaces and ';'", "[A]\nk=\" a ; b \"\n", "A/k", " a ; b "},
        {"newline inside quotes", "[A]\nk=\"a\nb\"\n", "A/k", "a\nb"},
        {"escapes", "[A]\nk=a\\tb\\x41\\101\\\"\\\\\n", "A/k", "a\tbAA\"\\"},
        {"escaped character beyond ASCII", "[A]\nk=\\xe9t\\xE9\n", "A/k", "ét\xC3\xA9"},
        {"line continued, spaces kept", "[A]\nk=one \\\n two\n", "A/k", "one  two"},
        {"byte-order mark in front of a name or a value", "[A]\n\xEF\xBB\xBFk=\xEF\xBB\xBFOui\n", "A/k", "Oui"},
        {"unknown escape dropped", "[A]\nk=a\\qb\n", "A/k", "ab"},
        {"an unquoted comma makes a list: no caption", "[A]\nk=Oui, pour tout\n", "A/k", ""},
        {"a quoted comma is text", "[A]\nk=\"Oui, pour tout\"\n", "A/k", "Oui, pour tout"},
        {"@@ stands for @", "[A]\nk=@@Oui\n", "A/k", "@Oui"},
        {"@ByteArray", "[A]\nk=@ByteArray(Oui)\n", "A/k", "Oui"},
        {"@ByteArray outside Latin-1", "[A]\nk=@ByteArray(\xE2\x82\xAC)\n", "A/k", "?"},
        {"typed value", "[A]\nk=@Rect(1 2 3 4)\n", "A/k", ""},
        {"typed value of the wrong shape is text", "[A]\nk=@Rect(1 2)\n", "A/k", "@Rect(1 2)"},
        {"names are case-sensitive", "[a]\nK=1\n", "A/k", "", false},
        {"the last repeated key wins", "[A]\nk=1\nk=2\n", "A/k", "2"},
        {"repeated sections are one", "[A]\nk=1\n[B]\nk=3\n[A]\nk=2\n", "A/k", "2"},
        {"%XX in names", "[Button%20Names]\nYes=Ja\n", "Button Names/Yes", "Ja"},
        {"[General] is the top", "k=1\n[general]\nj=2\n", "j", "2"},
        {"header without ']'", "[A\nk=1\n", "A/k", "1"},
        {"line without '='", "[A]\nk\n", "A/k", "", false},
        {"empty text", "", "A/k", "", false},
    };
    // Each case parses its own text from scratch, so nothing carries over between cases.
    for (const Case& c : cases) {
        // Adds the case's description to every failure reported in this loop body.
        SCOPED_TRACE(c.what);
        const auto values = parseIniText(c.text);
        const auto it = values.find(c.key);
        // ASSERT returns from the whole test on a wrong presence, so end() is never dereferenced
        // and later cases are skipped.
        ASSERT_EQ(it != values.end(), c.present);
        if (c.present) {
            EXPECT_EQ(it->second, c.value);
        }
    }
}

TEST(LanguageFile, CaptionsOfAFile) {
    test::TempDir dir;
    // A missing file gives no result at all, which callers can tell apart from an unreadable file.
    EXPECT_FALSE(readLanguageFile(dir.file("1036.lng")));

    // A file that exists but cannot be read gives empty captions, not the earlier ones.
    std::filesystem::create_directory(dir.file("dir.lng"));
    // A directory bearing a language file's name exists, yet cannot be read as a file.
    const auto unreadable = readLanguageFile(dir.file("dir.lng"));
    ASSERT_TRUE(unreadable);
    EXPECT_EQ(unreadable->yes, "");

    // Reads the German file shipped in the source tree, found through the QV_SOURCE_DIR macro.
    const auto german = readLanguageFile(std::string(QV_SOURCE_DIR) + "/resources/Lang/1031.lng");
    ASSERT_TRUE(german);
    // Captions with accents come back as the same UTF-8 bytes as the source literals.
    EXPECT_EQ(german->confirm, "Bestätigen");
    EXPECT_EQ(german->yes, "&Ja");
    EXPECT_EQ(german->noToAll, "N&ein für alle");
    EXPECT_EQ(german->help, "&Hilfe");

    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before it is read.
    std::ofstream(dir.file("partial.lng")) << "[Button Names]\nNo=&Non\n";
    const auto partial = readLanguageFile(dir.file("partial.lng"));
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->no, "&Non");
    // Keys the file lacks read as empty captions; nothing falls back to the shipped wording.
    EXPECT_EQ(partial->yes, "");
    EXPECT_EQ(partial->warning, "");
}
