/*
 * Checks the card generator that makes 90-ball cards, 75-ball cards and six-card strips, drawing
 * every number from a RandomSource and registering each finished card in a shared CardsMade set so
 * no card repeats. Scripted sources feed exact draws to pin down the order in which patterns,
 * columns and numbers are drawn and which draws are rejected. Seeded sources run thousands of
 * cards against the shape rules. Two generators sharing one CardsMade and one seed show that a
 * card or strip already made is thrown away and redrawn. The last test checks that drawing inline
 * from the source's engine gives the same cards, and leaves the source in the same state, as
 * drawing through uniform().
 */
#include "generate/CardGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/Helpers.h"
#include "app/RandomSource.h"
#include "support/Doubles.h"

namespace qv {
namespace {

using test::ScriptedRandom;

// Splits comma-separated cells; the text after the last comma is the last cell, so an empty text
// gives one empty cell.
std::vector<std::string> cellsOf(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const auto comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

// Checks one 90-ball card's 27 cells (column by column) against every rule of the card shape.
void expectValid90(const std::vector<std::string>& cells, const std::string& what) {
    // Cells come column by column, three per column, so cell 3 * (c - 1) + r is column c, row r +
    // 1.
    ASSERT_EQ(cells.size(), 27u) << what;
    int rowCount[3] = {0, 0, 0};
    int twoColumns = 0;
    std::set<int> numbers;
    for (int c = 1; c <= 9; ++c) {
        int inColumn = 0;
        for (int r = 0; r < 3; ++r) {
            const std::string& cell = cells[3 * (c - 1) + r];
            ASSERT_EQ(cell.size(), 2u) << what;
            if (cell == "00") continue;
            const int n = std::stoi(cell);
            // Each column's range includes its low bound and excludes its high bound.
            EXPECT_GE(n, columnLow90(c)) << what << " column " << c;
            EXPECT_LT(n, columnHigh90(c)) << what << " column " << c;
            EXPECT_TRUE(numbers.insert(n).second) << what;
            ++rowCount[r];
            ++inColumn;
        }
        EXPECT_TRUE(inColumn == 1 || inColumn == 2) << what << " column " << c;
        if (inColumn == 2) ++twoColumns;
    }
    EXPECT_EQ(numbers.size(), 15u) << what;
    for (int r = 0; r < 3; ++r) EXPECT_EQ(rowCount[r], 5) << what << " row " << r + 1;
    // Nine columns of one or two numbers making fifteen in all means exactly six columns hold two:
    // 9 + 6 = 15.
    EXPECT_EQ(twoColumns, 6) << what;
}

// Checks both blank patterns over 500 seeded draws. A six pattern is six different digits from 1
// to 9. A twelve pattern names a row (1 to 3) for each blank: every row gets four blanks, and the
// last six form three pairs whose two rows differ.
TEST(CardGenerator, PatternsHoldTheirRules) {
    ScriptedRandom random(7);
    CardsMade made;
    CardGenerator gen(random, made);
    for (int i = 0; i < 500; ++i) {
        const std::string six = gen.ChaineExtSix();
        ASSERT_EQ(six.size(), 6u);
        EXPECT_EQ(std::set<char>(six.begin(), six.end()).size(), 6u);
        for (char c : six) EXPECT_TRUE(c >= '1' && c <= '9');

        const std::string blanks = gen.ChaineExt();
        ASSERT_EQ(blanks.size(), 12u);
        for (char d : {'1', '2', '3'}) EXPECT_EQ(std::count(blanks.begin(), blanks.end(), d), 4);
        for (int p = 6; p < 12; p += 2) EXPECT_NE(blanks[p], blanks[p + 1]);
    }
}

// A blank pattern attempt that can no longer end with four blanks in each row is given up at the
// draw that shows it; the attempt after it is drawn and kept as before.
TEST(CardGenerator, HopelessBlankPatternAttemptsStopEarly) {
    // The good draws that follow each hopeless attempt must give this pattern.
    const std::vector<int> good = {1, 1, 2, 2, 3, 3, 1, 2, 3, 1, 2, 3};  // "112233123123"
    const struct {
        std::vector<int> hopeless;
        const char* why;
    } cases[] = {
        {{1, 1, 1, 1, 1}, "a fifth 1 among the single rows"},
        {{1, 1, 1, 2, 2, 2}, "no 3 among the single rows"},
        {{1, 1, 1, 1, 2, 3, 1}, "a pair starting with a row that has four already"},
        {{1, 1, 2, 2, 2, 3, 1, 2}, "row 3 too short for the two pairs left"},
        {{1, 1, 2, 2, 3, 3, 1, 2, 1, 3, 1}, "a fifth 1 from the last pair"},
    };
    // The call count must equal the scripted draws exactly, so the generator reads no draw past
    // the one that made the attempt hopeless. For example, six single rows with no 3 leave row 3
    // only the three pairs, and a pair holds two different rows, so row 3 could get at most three
    // blanks.
    for (const auto& c : cases) {
        ScriptedRandom random;
        random.script.assign(c.hopeless.begin(), c.hopeless.end());
        random.script.insert(random.script.end(), good.begin(), good.end());
        CardsMade made;
        EXPECT_EQ(CardGenerator(random, made).ChaineExt(), "112233123123") << c.why;
        EXPECT_TRUE(random.script.empty()) << c.why;
        EXPECT_EQ(random.calls, static_cast<int>(c.hopeless.size() + good.size())) << c.why;
    }
}

TEST(CardGenerator, ScriptedCardFollowsTheDrawOrder) {
    ScriptedRandom random;
    // The single rows 1,1,2,2,3,3 give the blank row of the six two-number columns in the order
    // drawn, and the pairs (1,2), (3,1), (2,3) give the two blank rows of columns 7, 8 and 9. Each
    // column draws three distinct numbers before its blanks are applied, so column 1 keeps 02 and
    // 03 with row 1 blank, and column 9 keeps only its first draw, 80.
    random.script = {// blank pattern: six single rows, then three distinct pairs (the second 1 is drawn again)
                     1, 1, 2, 2, 3, 3, 1, 1, 2, 3, 1, 2, 3,
                     // two-number columns 1..6, with a repeat
                     1, 2, 2, 3, 4, 5, 6,
                     // column draws, three distinct numbers each (the second 1 is drawn again)
                     1, 1, 2, 3, 10, 11, 12, 20, 21, 22, 30, 31, 32, 40, 41, 42, 50, 51, 52, 60, 61, 62, 70, 71, 72, 80,
                     90, 88};
    CardsMade made;
    CardGenerator gen(random, made);
    const std::string text = gen.LignLo("7");
    EXPECT_EQ(text, "00007,00,02,03,00,11,12,20,00,22,30,00,32,40,41,00,50,51,00,00,00,62,00,71,00,80,00,00");
    EXPECT_TRUE(random.script.empty());
    // A five-digit number and comma, then 27 two-character cells with 26 commas: 6 + 54 + 26 = 86.
    EXPECT_EQ(text.size(), 86u);
    // The finished card is registered in the shared set under the key of its cells.
    EXPECT_EQ(made.size(), 1u);
    EXPECT_TRUE(made.contains(cardKeyOfCells(text.substr(6))));
}

// 3000 seeded cards, each checked against the shape rules and against every earlier card as a
// sorted cell list.
TEST(CardGenerator, ManySeededCardsKeepTheShapeAndAreAllDifferent) {
    ScriptedRandom random(12345);
    CardsMade made;
    CardGenerator gen(random, made);
    std::set<std::string> sorted;
    for (int i = 1; i <= 3000; ++i) {
        const std::string text = gen.LignLo(std::to_string(i));
        ASSERT_EQ(text.size(), 86u);
        // The number given is written padded to five digits.
        ASSERT_EQ(text.substr(0, 6), AddLeadingZeros(std::to_string(i), 5) + ",");
        expectValid90(cellsOf(text.substr(6)), text);
        EXPECT_TRUE(sorted.insert(sortedCellList(text.substr(6))).second);
    }
    EXPECT_EQ(made.size(), 3000u);
}

// A generator repeating the same draws must throw the repeated card away and draw a new one.
TEST(CardGenerator, DuplicateCardIsDiscardedAndRedone) {
    // Both generators share one CardsMade, so the second, fed the same draws, first rebuilds the
    // first card, finds its key already there and draws again.
    CardsMade made;
    ScriptedRandom first(99);
    const std::string a = CardGenerator(first, made).LignLo("1");
    ScriptedRandom second(99);  // same draws again
    const std::string b = CardGenerator(second, made).LignLo("2");
    EXPECT_EQ(a.substr(0, 6), "00001,");
    EXPECT_NE(sortedCellList(a.substr(6)), sortedCellList(b.substr(6)));
    EXPECT_GT(second.calls, first.calls);  // the first attempt was drawn, then discarded
    EXPECT_EQ(made.size(), 2u);
    expectValid90(cellsOf(b.substr(6)), b);

    // The 75-ball cards go into the same set as the 90-ball cards and are redrawn the same way.
    ScriptedRandom first75(5);
    const std::string c = CardGenerator(first75, made).LignLoBB("3");
    ScriptedRandom second75(5);
    const std::string d = CardGenerator(second75, made).LignLoBB("4");
    EXPECT_NE(sortedCellList(c.substr(6)), sortedCellList(d.substr(6)));
    EXPECT_GT(second75.calls, first75.calls);
}

// The key ignores cell order, as the sorted list does, but ZZ and 00 give different keys.
TEST(CardsMade, KeyMatchesSortedCellList) {
    const std::string a = "01,00,00,12,00,15";
    const std::string b = "00,15,01,00,12,00";
    const std::string c = "01,00,00,12,00,16";
    EXPECT_EQ(sortedCellList(a), sortedCellList(b));
    EXPECT_EQ(cardKeyOfCells(a), cardKeyOfCells(b));
    EXPECT_FALSE(cardKeyOfCells(a) == cardKeyOfCells(c));
    // Sorting is plain text order, so ZZ comes after the digits.
    EXPECT_EQ(sortedCellList("31,ZZ,07"), "07,31,ZZ");
    EXPECT_FALSE(cardKeyOfCells("31,ZZ,07") == cardKeyOfCells("31,00,07"));
}

TEST(CardsMade, CellsOfMoreThanTwoDigitsCarryNoNumber) {
    // Ten digits once overflowed the number and "4294967301" took the key of "05".
    for (const char* cell : {"4294967301", "99999999999999999999", "105", "005"}) {
        const std::string text = std::string(cell) + ",12";
        EXPECT_EQ(cardKeyOfCells(text), cardKeyOfCells("00,12")) << cell;
        EXPECT_FALSE(cardKeyOfCells(text) == cardKeyOfCells("05,12")) << cell;
    }
}

// ---------------------------------------------------------------- strips

TEST(Strips, TemplateHasTheColumnAndRowCounts) {
    // The template has three rows per strip card and nine columns, a 1 marking each number cell.
    // Column c has one 1 for each number of its range, and every row has five.
    const auto& t = CardGenerator::layoutTemplate();
    for (int c = 1; c <= 9; ++c) {
        int ones = 0;
        for (const auto& row : t) ones += row[c - 1];
        EXPECT_EQ(ones, columnHigh90(c) - columnLow90(c)) << c;
    }
    for (const auto& row : t) EXPECT_EQ(std::count(row.begin(), row.end(), 1), 5);
}

TEST(Strips, FillAndCardTextFollowTheGrid) {
    ScriptedRandom random;
    CardsMade made;
    CardGenerator gen(random, made);
    // Starting from the template makes the cell positions below known.
    gen.setGrid(CardGenerator::layoutTemplate());
    // Exchanges columns 2 and 8, as row 1 shows.
    gen.PermutationC(2, 8);
    EXPECT_EQ(gen.grid()[0][1], 1);  // row 1 had column 8 set and column 2 blank
    EXPECT_EQ(gen.grid()[0][7], 0);
    gen.PermutationC(2, 8);
    // Fills column 1's set cells from top to bottom with the listed numbers, so the first set row
    // gets 9 and the last gets 1.
    gen.ModifValsC(1, "9,8,7,6,5,4,3,2,1");
    // column 1 of the template holds 1 in rows 1, 4, 5, 8, 9, 10, 12, 13, 16
    const int rows[] = {1, 4, 5, 8, 9, 10, 12, 13, 16};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(gen.grid()[rows[i] - 1][0], 9 - i);
    // Gives card 2's cells without a card number; its column 1 is rows 4 to 6, holding 8, 7 and a
    // blank.
    EXPECT_EQ(gen.RenvoiChDef(2).substr(0, 9), "08,07,00,");  // card 2 = rows 4..6

    // Draws a random order of column 1's numbers 1 to 9: the repeated second 3, 4, 7, 6 and 5 and
    // the out-of-range 10 are skipped.
    random.script = {3, 4, 3, 5, 6, 7, 4, 7, 6, 5, 8, 9, 10, 2, 1};
    EXPECT_EQ(gen.ChRenvoiAlea(1), "3,4,5,6,7,8,9,2,1");
    // Six distinct digits: the repeated 4 and 2 are skipped.
    random.script = {4, 4, 1, 6, 2, 3, 2, 5};
    EXPECT_EQ(gen.ChaineSix(), "416235");
    // Two distinct digits: the repeated 5s are skipped.
    random.script = {5, 5, 5, 2};
    EXPECT_EQ(gen.ChaineDeux(), "52");
}

// Strip texts hold only the 27 cells, with no card number. Each of 400 strips must make six valid
// cards that together hold 1 to 90 once, and all 2400 cards go into the shared set.
TEST(Strips, EveryStripCoversOneToNinetyOnceWithValidCards) {
    ScriptedRandom random(2026);
    CardsMade made;
    CardGenerator gen(random, made);
    std::set<std::string> sorted;
    for (int s = 0; s < 400; ++s) {
        const auto strip = gen.CreaPlch();
        std::vector<int> seen(91, 0);
        for (const std::string& text : strip) {
            const auto cells = cellsOf(text);
            expectValid90(cells, text);
            for (const auto& cell : cells)
                if (cell != "00") ++seen[std::stoi(cell)];
            EXPECT_TRUE(sorted.insert(sortedCellList(text)).second);
        }
        for (int n = 1; n <= 90; ++n) ASSERT_EQ(seen[n], 1) << "number " << n << " strip " << s;
    }
    EXPECT_EQ(made.size(), 2400u);
}

// As with single cards, a second generator on the same seed and set must rebuild its strip,
// drawing more, so all twelve cards differ.
TEST(Strips, StripRepeatingAMadeCardIsRebuilt) {
    CardsMade made;
    ScriptedRandom first(31);
    const auto a = CardGenerator(first, made).CreaPlch();
    ScriptedRandom second(31);
    const auto b = CardGenerator(second, made).CreaPlch();
    EXPECT_GT(second.calls, first.calls);
    std::set<std::string> all;
    for (const auto& t : a) all.insert(sortedCellList(t));
    for (const auto& t : b) EXPECT_TRUE(all.insert(sortedCellList(t)).second);
    EXPECT_EQ(made.size(), 12u);
}

// ---------------------------------------------------------------- 75-ball

TEST(Cards75, ScriptedCardKeepsDrawOrderAndFreeSquare) {
    ScriptedRandom random;
    random.script = {15, 1,  1,  2,  3,  4,                    // B, with a repeat
                     16, 17, 18, 19, 20,                       // I
                     31, 31, 32, 33, 33, 34, 35,               // N: repeat, then 33 dropped for ZZ, then 33 again
                     46, 47, 48, 49, 50, 61, 62, 63, 64, 16};  // G, O (16 clamps to 61, a repeat), then 65
    random.script.push_back(75);
    CardsMade made;
    CardGenerator gen(random, made);
    const std::string text = gen.LignLoBB("42");
    // Column 3's third cell, cell 13 of 25, is the free square ZZ whatever was drawn for it.
    EXPECT_EQ(text, "00042,15,01,02,03,04,16,17,18,19,20,31,32,ZZ,33,34,46,47,48,49,50,61,62,63,64,75");
    // 6 + 25 * 2 + 24 commas = 80 characters.
    EXPECT_EQ(text.size(), 80u);
}

// Cells run column by column, five per column; column 3 holds four numbers around the centre ZZ,
// and each other column holds five distinct numbers in its range.
TEST(Cards75, ManySeededCardsKeepTheShapeAndAreAllDifferent) {
    ScriptedRandom random(4242);
    CardsMade made;
    CardGenerator gen(random, made);
    std::set<std::string> sorted;
    for (int i = 0; i < 3000; ++i) {
        const std::string text = gen.LignLoBB(std::to_string(i));
        ASSERT_EQ(text.size(), 80u);
        const auto cells = cellsOf(text.substr(6));
        ASSERT_EQ(cells.size(), 25u);
        EXPECT_EQ(cells[12], "ZZ");
        EXPECT_EQ(std::count(cells.begin(), cells.end(), "ZZ"), 1);
        for (int col = 1; col <= 5; ++col) {
            std::set<int> inColumn;
            for (int r = 0; r < 5; ++r) {
                const std::string& cell = cells[5 * (col - 1) + r];
                if (cell == "ZZ") continue;
                const int n = std::stoi(cell);
                EXPECT_GE(n, columnLow75(col));
                EXPECT_LT(n, columnHigh75(col));
                inColumn.insert(n);
            }
            EXPECT_EQ(inColumn.size(), col == 3 ? 4u : 5u);
        }
        EXPECT_TRUE(sorted.insert(sortedCellList(text.substr(6))).second);
    }
}

// The program's source, seen only through uniform(): the generator then draws through the virtual
// call, as it does with any other source.
class EngineHidden : public RandomSource {
public:
    // Holds a reference, so the wrapped source must outlive the wrapper.
    explicit EngineHidden(RandomSource& inner) : inner_(inner) {}
    int uniform(int low, int high) override { return inner_.uniform(low, high); }
    void reseed() override { inner_.reseed(); }

private:
    RandomSource& inner_;
};

// With the program's own source the generator draws from its engine inline; the cards, patterns and
// strips made from one seed must be those made through uniform(), and the source must be left where
// uniform() would have left it.
TEST(CardGenerator, InlineDrawsMakeTheSameCardsAsTheSourcesUniform) {
    // Each seed builds two sources in the same state; one is used directly and the other only
    // through the wrapper.
    for (const std::uint64_t seed : {1u, 77u, 20261213u}) {
        auto direct = makeSeededRandomSource(seed);
        auto seeded = makeSeededRandomSource(seed);
        EngineHidden hidden(*seeded);
        // The direct source must expose an engine so that generator a takes the inline path.
        ASSERT_NE(direct->engine(), nullptr);
        CardsMade madeA, madeB;
        CardGenerator a(*direct, madeA), b(hidden, madeB);
        for (int i = 1; i <= 1500; ++i) {
            const std::string n = std::to_string(i);
            ASSERT_EQ(a.LignLo(n), b.LignLo(n)) << "seed " << seed << " card " << i;
            ASSERT_EQ(a.LignLoBB(n), b.LignLoBB(n)) << "seed " << seed << " card " << i;
            // Every hundredth card also compares both blank patterns and a whole strip.
            if (i % 100 == 0) {
                ASSERT_EQ(a.ChaineExt(), b.ChaineExt());
                ASSERT_EQ(a.ChaineExtSix(), b.ChaineExtSix());
                ASSERT_EQ(a.CreaPlch(), b.CreaPlch());
            }
        }
        // One more draw from each source shows that both engines advanced by the same amount.
        EXPECT_EQ(direct->uniform(0, 1 << 30), hidden.uniform(0, 1 << 30)) << "seed " << seed;
    }
}

}  // namespace
}  // namespace qv
