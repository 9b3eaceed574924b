/*
 * Unit tests for the shared helpers: zero padding, file-name cleaning, overlapping substring
 * counting, number checks, the two key filters, series selection over a card list, and Delay
 * driven by a test clock.
 */
#include <gtest/gtest.h>

#include "app/Helpers.h"
#include "support/Doubles.h"

using namespace qv;

TEST(Helpers, AddLeadingZeros) {
    EXPECT_EQ(AddLeadingZeros("7", 5), "00007");
    EXPECT_EQ(AddLeadingZeros("7", 2), "07");
    // A value already longer than the width stays unchanged.
    EXPECT_EQ(AddLeadingZeros("123456", 5), "123456");
    EXPECT_EQ(AddLeadingZeros("", 3), "000");
}

TEST(Helpers, NameCleaning) {
    EXPECT_EQ(TraiteNomFic("a/b:c"), "a-b-c");
    // Each of the eleven characters before x becomes '-', giving eleven dashes.
    EXPECT_EQ(TraiteNomFic(R"(/\:*?"<>[]|x)"), "-----------x");
    // Accented letters are kept.
    EXPECT_EQ(TraiteNomFic("Soirée"), "Soirée");
    EXPECT_EQ(TraiteNomFicSerie("7.12.20-25"), "7,12,20-25");
    EXPECT_EQ(TraiteNomFicResult("sam. 12 déc. 2026 20:41:13"), "sam 12 déc 2026 20-41-13");
    EXPECT_EQ(TraiteNom("1,2,,3"), "123");
}

TEST(Helpers, CompteCountsOverlapping) {
    // "1" occurs in "01", "21" and "31", so the count is 3.
    EXPECT_EQ(Compte("1", "01,21,31,45"), 3);
    // Matches may overlap: "aa" starts at offsets 0, 1 and 2 of "aaaa".
    EXPECT_EQ(Compte("aa", "aaaa"), 3);
    EXPECT_EQ(Compte("x", ""), 0);
}

TEST(Helpers, CtlVal) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Only whole numbers from 1 to 10000 pass; a leading space is accepted but a trailing one is
    // not.
    const Case cases[] = {{"0", false},   {"", false},   {"abc", false},  {"10001", false}, {" 5 ", false},
                          {"   ", false}, {"-3", false}, {"10000", true}, {" 5", true},     {"1", true}};
    for (const auto& c : cases) EXPECT_EQ(CtlVal(c.text), c.ok) << "'" << c.text << "'";
}

TEST(Helpers, IsNumeric) {
    // Signs, a dot at either end and exponents are accepted; surrounding spaces and a decimal
    // comma are not.
    for (const char* yes : {"1", "-2.5", "+3.", ".5", "1e10", "2.5E-3"}) EXPECT_TRUE(IsNumeric(yes)) << yes;
    for (const char* no : {"", "-", "1e", "abc", "1 ", " 1", "1.2.3", "1,5"}) EXPECT_FALSE(IsNumeric(no)) << no;
}

TEST(Helpers, VerNumFilters) {
    EXPECT_EQ(VerNumRange(U'5'), KeyAction::Keep);
    EXPECT_EQ(VerNumRange(U'-'), KeyAction::Keep);
    EXPECT_EQ(VerNumRange(6), KeyAction::Keep);
    EXPECT_EQ(VerNumRange(U';'), KeyAction::Keep);  // the series reader refuses, no key is dropped
    EXPECT_EQ(VerNumRange(U'a'), KeyAction::Keep);
    EXPECT_EQ(VerNumRange(kKeyEnter), KeyAction::NextControl);
    // The number filter drops '-' but keeps other characters such as '%'; Tab is dropped unless
    // the second argument is true, and then it moves on to the next control.
    EXPECT_EQ(VerNumNumber(U'-'), KeyAction::Discard);
    EXPECT_EQ(VerNumNumber(U'%'), KeyAction::Keep);
    EXPECT_EQ(VerNumNumber(kKeyBackspace), KeyAction::Keep);
    EXPECT_EQ(VerNumNumber(kKeyTab), KeyAction::Discard);
    EXPECT_EQ(VerNumNumber(kKeyTab, true), KeyAction::NextControl);
    EXPECT_EQ(VerNumNumber(kKeyEnter), KeyAction::NextControl);
}

namespace {
std::vector<std::string> numbers(int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) v.push_back(AddLeadingZeros(std::to_string(i), 5));
    return v;
}
// Turns selected positions back into the listed numbers.
std::vector<std::string> picked(const std::vector<std::string>& list, const std::vector<std::size_t>& pos) {
    std::vector<std::string> out;
    for (auto p : pos) out.push_back(list[p]);
    return out;
}
}  // namespace

TEST(Helpers, SeriesSelection) {
    const auto list = numbers(1, 60);
    struct Case {
        const char *from, *to, *series;
        std::optional<std::vector<std::string>> expected;
    };
    using V = std::vector<std::string>;
    // Empty or refused input gives nullopt, not an empty selection; "59-70" over cards 1 to 60
    // gives only 59 and 60; a to box alone selects that one card.
    const Case cases[] = {
        {"", "", "7.12.20-25.50", V{"00007", "00012", "00020", "00021", "00022", "00023", "00024", "00025", "00050"}},
        {"3", "1", "", V{"00001", "00002", "00003"}},
        {"", "", "12-", std::nullopt},
        {"", "", "10001", std::nullopt},
        {"", "", "", std::nullopt},
        {"", "", " , ", std::nullopt},
        {"20", "20", "", V{"00020"}},
        {"5", "", "8", V{"00005", "00008"}},
        {"", "2", "", V{"00002"}},
        {"", "", "59-70", V{"00059", "00060"}},  // numbers missing from the list are ignored
        {"", "", "1 2,3", V{"00001", "00002", "00003"}},
        {"1", "3", "x", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = SelectSeries(c.from, c.to, c.series, list);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.from << "|" << c.to << "|" << c.series;
        if (got) {
            EXPECT_EQ(picked(list, *got), *c.expected) << c.series;
        }
    }
}

TEST(Helpers, SeriesSelectionOverAnUnorderedListWithGapsAndRepeats) {
    // List order is kept, a number listed twice is selected at its first place, overlapping and
    // nested ranges select each card once, and the top bound 10000 is reached.
    const std::vector<std::string> list = {"00009", "00003", "00003", "00100", "10000", "00050", "00007"};
    struct Case {
        const char* series;
        std::vector<std::size_t> expected;
    };
    const Case cases[] = {
        {"1-9", {0, 1, 6}}, {"1-9.3-60.8-8", {0, 1, 5, 6}}, {"9990-10000.3", {1, 4}}, {"100.7-7.7", {3, 6}},
        {"2-6.4-5", {1}},
    };
    for (const auto& c : cases) {
        const auto got = SelectSeries("", "", c.series, list);
        ASSERT_TRUE(got.has_value()) << c.series;
        EXPECT_EQ(*got, c.expected) << c.series;
    }
}

TEST(Helpers, DelayPumpsUntilTimeIsUp) {
    qv::test::FixedClock clock;
    int pumps = 0;
    // With the fixed test clock, Delay must pump exactly once per tick until the five ticks have
    // passed.
    Delay(5, clock, [&] { ++pumps; });
    EXPECT_EQ(pumps, 5);
    EXPECT_EQ(clock.tick, 5);
}
