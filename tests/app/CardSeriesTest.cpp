/*
 * Tests the series reader: readSeries turns the from, to and series boxes into a status and
 * ranges, and seriesPositions maps a reading onto positions in a card list. It also checks that
 * the help text and the guide pages quote only series the reader takes, and checks the wording of
 * the large-selection question. Lists are five-digit zero-padded numbers, like the card lists.
 * Tests that switch edition set the US edition back at the end, so later tests run under the same
 * edition.
 */
#include "app/CardSeries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "app/Helpers.h"
#include "app/Texts.h"

namespace qv {
namespace {

std::vector<std::string> listOf(int from, int to) {
    std::vector<std::string> v;
    // For example, 1 to 3 gives "00001", "00002", "00003".
    for (int i = from; i <= to; ++i) v.push_back(AddLeadingZeros(std::to_string(i), 5));
    return v;
}

std::vector<int> selectedCards(const SeriesReading& r, const std::vector<std::string>& list) {
    std::vector<int> out;
    // Positions are turned back into card numbers, so "00019" reads as 19.
    for (std::size_t p : seriesPositions(r, list)) out.push_back(std::stoi(list[p]));
    return out;
}

// Every example that the help and the guide show selects the cards it says, in every way of typing
// it that the guide allows (the separators are interchangeable).
TEST(CardSeries, TheExamplesSelectWhatTheySay) {
    const auto list = listOf(1, 300);
    for (const SeriesExample& e : seriesExamples()) {
        SCOPED_TRACE(e.typed);
        for (const char sep : {';', '.', ',', ' '}) {
            std::string typed = e.typed;
            // Each separator in the example is replaced by sep; spaces stay spaces. For example,
            // "5;8;12-20" with ' ' becomes "5 8 12-20".
            for (char& c : typed)
                if (c == ';' || c == '.' || c == ',') c = sep;
            // The example goes in the series box only, with both range boxes empty.
            const SeriesReading r = readSeries("", "", typed);
            ASSERT_EQ(r.status, SeriesReading::Status::Read) << typed;
            EXPECT_EQ(selectedCards(r, list), e.cards) << typed;
        }
    }
}

// What the reader cannot take is refused whole, naming the wrong part; the series that the old key
// filter turned into other numbers ("19-24;40" read as 19-2440) are read as typed.
TEST(CardSeries, RefusesWhatItCannotReadNamingThePart) {
    // Problems are checked under the French edition; the US edition is set back afterwards.
    setEdition(editionFor(EditionId::French));
    struct Case {
        const char *from, *to, *series, *wrong;
        int problem;
    };
    // Each case gives the three boxes, the part the message must name and the text number of the
    // problem; 0 and 10001 lie outside the accepted numbers.
    const Case cases[] = {
        {"", "", "19-24:40", "19-24:40", 1204}, {"", "", "5;8;12a", "12a", 1204},   {"", "", "12-", "12-", 1203},
        {"", "", "-12", "-12", 1203},           {"", "", "7;10001", "10001", 1202}, {"", "", "0", "0", 1202},
        {"", "", "3-99999", "99999", 1202},     {"", "", "1-2-3", "1-2-3", 1204},   {"x", "", "", "x", 1204},
        {"1", "3", "5;\"6\"", "\"6\"", 1204},   {"", "", "12 %", "%", 1204},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        const SeriesReading r = readSeries(c.from, c.to, c.series);
        EXPECT_EQ(r.status, SeriesReading::Status::Refused);
        EXPECT_EQ(r.wrongPart, c.wrong);
        EXPECT_EQ(r.problem, c.problem);
        EXPECT_TRUE(r.ranges.empty());
        // The message must quote the wrong part between « and ».
        EXPECT_NE(r.message().find("« " + std::string(c.wrong) + " »"), std::string::npos) << r.message();
    }
    setEdition(editionFor(EditionId::US));

    const auto list = listOf(1, 3000);
    struct Read {
        const char *from, *to, *series;
        std::vector<int> cards;
    };
    // The cases cover spaces around dashes, doubled separators, "7..12" read as two cards rather
    // than a range, reversed bounds 3 to 1 read as 1 to 3, a from box alone plus a series, and
    // leading zeros.
    const Read read[] = {
        {"", "", "19-24;40", {19, 20, 21, 22, 23, 24, 40}},
        {"", "", " 12 - 14 ;; 20 ", {12, 13, 14, 20}},
        {"", "", "7..12", {7, 12}},
        {"3", "1", "", {1, 2, 3}},
        {"5", "", "8", {5, 8}},
        {"", "", "00012", {12}},
    };
    for (const Read& c : read) {
        SCOPED_TRACE(c.series);
        const SeriesReading r = readSeries(c.from, c.to, c.series);
        ASSERT_EQ(r.status, SeriesReading::Status::Read);
        EXPECT_EQ(selectedCards(r, list), c.cards);
    }
    // Input made only of spaces and separators is Empty, not Refused.
    for (const char* empty : {"", "  ", ";", " , . "})
        EXPECT_EQ(readSeries("", "", empty).status, SeriesReading::Status::Empty) << empty;
}

// The help shows every example with the cards it names; the guide's distribution page quotes them all
// in both languages, as the reader takes them, and the other pages with series boxes at least one.
TEST(CardSeries, HelpAndGuideQuoteTheExamples) {
    for (EditionId id : {EditionId::US, EditionId::French}) {
        setEdition(editionFor(id));
        const std::string help = seriesHelpText();
        for (const SeriesExample& e : seriesExamples()) EXPECT_NE(help.find(e.typed), std::string::npos) << e.typed;
    }
    setEdition(editionFor(EditionId::French));
    EXPECT_NE(seriesHelpText().find("5;8;12-20   :   cartons 5, 8, 12 à 20"), std::string::npos) << seriesHelpText();
    setEdition(editionFor(EditionId::US));

    for (const char* language : {"en", "fr"})
        for (const char* page : {"distribution", "reprint", "preparation", "out-of-play"}) {
            // QV_SOURCE_DIR must be defined when the tests are built; the guide pages are read
            // from the source tree.
            const std::filesystem::path file =
                std::filesystem::path(QV_SOURCE_DIR) / "resources" / "guide" / language / (std::string(page) + ".html");
            std::ifstream in(file, std::ios::binary);
            ASSERT_TRUE(in) << file;
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            int quoted = 0;
            for (const SeriesExample& e : seriesExamples())
                quoted += text.find(std::string("<code>") + e.typed + "</code>") != std::string::npos;
            if (std::string(page) == "distribution") {
                EXPECT_EQ(quoted, static_cast<int>(seriesExamples().size())) << file;
            } else {
                EXPECT_GE(quoted, 1) << file;
            }
            // Every series the page shows is one the reader takes.
            for (std::size_t at = text.find("<code>"); at != std::string::npos; at = text.find("<code>", at + 1)) {
                // 6 is the length of "<code>", so this is the text between the tags.
                const std::string code = text.substr(at + 6, text.find("</code>", at) - at - 6);
                // Only code starting with a digit is taken as a series; other code snippets are
                // skipped.
                if (code.find_first_of("0123456789") == 0) {
                    EXPECT_EQ(readSeries("", "", code).status, SeriesReading::Status::Read) << file << ": " << code;
                }
            }
        }
}

TEST(CardSeries, LargeSelectionQuestionNamesCountFirstAndLast) {
    setEdition(editionFor(EditionId::French));
    // From 19 to 300 inclusive is 300 − 19 + 1 = 282 cards; the first and last numbers keep their
    // zero padding.
    EXPECT_EQ(largeSelectionQuestion(listOf(19, 300)),
              "282 cartons sont sélectionnés, du carton 00019 au carton 00300.\r\nVoulez-vous continuer avec tous ces "
              "cartons ?");
    setEdition(editionFor(EditionId::US));
}

}  // namespace
}  // namespace qv
