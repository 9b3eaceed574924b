/*
 * Checks the rules for cards typed in by hand: each cell is judged against its column's range, a
 * whole card is judged in a fixed order of faults, and valid cards turn into stored card text and
 * list lines and back into grids. 90-ball cells go column by column, three per column, with 00 as
 * a blank; 75-ball cards have 25 cells and a free centre written as ZZ. The last tests cover
 * duplicate detection, state toggling, and the padding and splitting of texts to fixed widths.
 */
#include "generate/ManualCards.h"

#include <gtest/gtest.h>

using namespace qv::manual;

namespace {

// A 90-ball grid from its three rows (columns 1 to 9).
Grid rows90(const std::vector<std::vector<std::string>>& rows) {
    // Grid cells follow cellIndex, so the rows given here land in column-major order.
    Grid g(27);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 9; ++c) g[cellIndex(Balls::B90, c, r)] = rows[r - 1][c - 1];
    return g;
}

}  // namespace

TEST(ManualCells, CheckPerColumn) {
    struct Case {
        Balls balls;
        int column;
        std::string typed;
        CellVerdict verdict;
        std::string shown;
    } cases[] = {
        {Balls::B90, 1, "7", CellVerdict::Accepted, "07"},  {Balls::B90, 1, "0", CellVerdict::Accepted, "00"},
        {Balls::B90, 1, "10", CellVerdict::OutOfRange, ""}, {Balls::B90, 9, "95", CellVerdict::OutOfRange, ""},
        {Balls::B90, 9, "90", CellVerdict::Accepted, "90"}, {Balls::B90, 9, "79", CellVerdict::OutOfRange, ""},
        {Balls::B90, 2, "9", CellVerdict::OutOfRange, ""},  {Balls::B90, 2, "00", CellVerdict::Accepted, "00"},
        {Balls::B90, 5, "1.", CellVerdict::NotNumber, ""},  {Balls::B90, 5, "", CellVerdict::Empty, ""},
        {Balls::B75, 1, "3", CellVerdict::Accepted, "03"},  {Balls::B75, 1, "0", CellVerdict::OutOfRange, ""},
        {Balls::B75, 1, "16", CellVerdict::OutOfRange, ""}, {Balls::B75, 5, "0", CellVerdict::OutOfRange, ""},
        {Balls::B75, 5, "75", CellVerdict::Accepted, "75"}, {Balls::B75, 3, "-3", CellVerdict::OutOfRange, ""},
        {Balls::B75, 2, "ab", CellVerdict::NotNumber, ""},
    };
    // On a 90-ball card 0 or 00 is a blank in any column and single digits are padded; column 1
    // takes up to 9 and column 9 takes 80 to 90. A 75-ball card has no blanks, so 0 is out of
    // range, and -3 is out of range rather than not a number.
    for (const auto& c : cases) {
        auto r = checkCell(c.balls, c.column, c.typed);
        EXPECT_EQ(r.verdict, c.verdict) << c.column << " '" << c.typed << "'";
        // The shown text is empty unless the cell is accepted.
        EXPECT_EQ(r.text, c.shown) << c.column << " '" << c.typed << "'";
    }
}

// 90-ball range messages are a pair of text numbers per column, while 75-ball messages are English
// text with \r between the two lines.
TEST(ManualCells, RangeMessages) {
    EXPECT_EQ(rangeTexts90(1), std::make_pair(528, 529));
    EXPECT_EQ(rangeTexts90(2), std::make_pair(531, 532));
    EXPECT_EQ(rangeTexts90(9), std::make_pair(545, 546));
    EXPECT_EQ(rangeText75(1), "Check entered numbers in the first column.\rPlease enter a value from 1 to 15.");
    EXPECT_EQ(rangeText75(5), "Check entered numbers in the fifth column.\rPlease enter a value from 61 to 75.");
}

// The stored text is the padded card number, a comma and the cells column by column, so the
// 90-ball example begins 01,02,00 for column 1; the 75-ball centre reads ZZ.
TEST(ManualCards, ExampleCardsGiveTheirCardText) {
    EXPECT_EQ(checkCard(Balls::B90, exampleCard(Balls::B90)), CardVerdict::Ok);
    EXPECT_EQ(checkColumns90(exampleCard(Balls::B90)), CardVerdict::Ok);
    EXPECT_EQ(makeCardText(1, cellString(Balls::B90, exampleCard(Balls::B90))),
              "00001,01,02,00,00,00,17,00,20,00,36,00,30,00,40,48,55,00,57,67,65,00,00,78,76,86,00,00");
    EXPECT_EQ(checkCard(Balls::B75, exampleCard(Balls::B75)), CardVerdict::Ok);
    EXPECT_EQ(makeCardText(1, cellString(Balls::B75, exampleCard(Balls::B75))),
              "00001,14,03,11,08,05,27,19,20,16,28,34,32,ZZ,43,44,55,46,58,54,50,67,75,66,68,70");
    EXPECT_EQ(makeCardText(1, cellString(Balls::B90, exampleCard(Balls::B90))).size(), 86u);
}

// Any empty cell gives EmptyCell even when a bad cell comes earlier, so empties are looked for
// over the whole grid first. A number outside its column, such as 12 in column 1, counts as
// NotNumber at card level.
TEST(ManualCards, CheckOrderAndVerdicts90) {
    const Grid ok = exampleCard(Balls::B90);
    struct Case {
        const char* what;
        Grid grid;
        CardVerdict verdict;
    } cases[] = {
        {"empty cell",
         [&] {
             Grid g = ok;
             g[5] = "";
             return g;
         }(),
         CardVerdict::EmptyCell},
        // an empty cell is reported before a bad one
        {"empty before bad",
         [&] {
             Grid g = ok;
             g[0] = "x";
             g[26] = "";
             return g;
         }(),
         CardVerdict::EmptyCell},
        {"not a number",
         [&] {
             Grid g = ok;
             g[0] = "1.";
             return g;
         }(),
         CardVerdict::NotNumber},
        {"wrong column",
         [&] {
             Grid g = ok;
             g[0] = "12";
             return g;
         }(),
         CardVerdict::NotNumber},
        {"six numbers in row 2",
         rows90({{"01", "00", "00", "36", "00", "55", "67", "00", "86"},
                 {"02", "00", "20", "00", "40", "00", "65", "78", "88"},
                 {"00", "17", "00", "30", "48", "57", "00", "76", "00"}}),
         CardVerdict::RowCount},
        {"36 twice",
         rows90({{"01", "00", "00", "36", "00", "55", "67", "00", "86"},
                 {"02", "00", "20", "36", "40", "00", "65", "00", "00"},
                 {"00", "17", "00", "30", "48", "57", "00", "76", "00"}}),
         CardVerdict::Repeated},
        // single digits count as their two-digit value
        {"single digits",
         [&] {
             Grid g = ok;
             g[0] = "1";
             g[2] = "0";
             return g;
         }(),
         CardVerdict::Ok},
    };
    for (const auto& c : cases) EXPECT_EQ(checkCard(Balls::B90, c.grid), c.verdict) << c.what;
    // Card verdicts for 90-ball cards map to pairs of text numbers.
    EXPECT_EQ(cardTexts90(CardVerdict::RowCount), std::make_pair(508, 509));
    EXPECT_EQ(cardTexts90(CardVerdict::Repeated), std::make_pair(510, 511));
    EXPECT_EQ(cardTexts90(CardVerdict::EmptyColumn), std::make_pair(500, 501));
}

TEST(ManualCards, BlankColumnPassesTheCardCheckButNotTheColumnCheck) {
    // column 3 all blank, rows of five numbers
    Grid g = rows90({{"01", "10", "00", "36", "00", "00", "67", "00", "86"},
                     {"02", "00", "00", "31", "40", "00", "65", "78", "00"},
                     {"00", "17", "00", "30", "48", "57", "00", "76", "00"}});
    // checkCard accepts a column with no number; only checkColumns90 rejects it.
    EXPECT_EQ(checkCard(Balls::B90, g), CardVerdict::Ok);
    EXPECT_EQ(checkColumns90(g), CardVerdict::EmptyColumn);
}

TEST(ManualCards, Checks75) {
    const Grid ok = exampleCard(Balls::B75);
    Grid twenty = ok;
    twenty[cellIndex(Balls::B75, 2, 1)] = "20";  // 20 is already in column I, row 3
    Grid empty = ok;
    empty[0] = "";
    Grid zero = ok;
    // 0 is not a blank on a 75-ball card, so it gives NotNumber.
    zero[24] = "0";
    Grid centreBlank = ok;  // the centre is never looked at
    centreBlank[12] = "";
    EXPECT_EQ(checkCard(Balls::B75, twenty), CardVerdict::Repeated);
    EXPECT_EQ(checkCard(Balls::B75, empty), CardVerdict::EmptyCell);
    EXPECT_EQ(checkCard(Balls::B75, zero), CardVerdict::NotNumber);
    EXPECT_EQ(checkCard(Balls::B75, centreBlank), CardVerdict::Ok);
    // Cell 13 starts at 12 * 3 = 36 and is written ZZ even though the grid left it empty.
    EXPECT_EQ(cellString(Balls::B75, centreBlank).substr(36, 2), "ZZ");
    EXPECT_EQ(cardText75(CardVerdict::Repeated),
              "Check the entered values.\rThere is a duplicate entry. Except number 00 (blank spaces), duplicate "
              "numbers are not allowed");
}

// A list line shows the number, the state, then the cells row by row, each row closed by -, while
// splitCardText turns the stored text back into the grid.
TEST(ManualCards, ListLineAndSplitting) {
    const std::string text = makeCardText(1, cellString(Balls::B90, exampleCard(Balls::B90)));
    EXPECT_EQ(listLine(Balls::B90, text, "E").value(),
              "00001  E  >  .01.00.00.36.00.55.67.00.86.-.02.00.20.00.40.00.65.78.00.-.00.17.00.30.48.57.00.76.00.-");
    EXPECT_EQ(splitCardText(Balls::B90, text).value(), exampleCard(Balls::B90));
    EXPECT_EQ(lineCardNumber(*listLine(Balls::B90, text, "B")), "00001");

    const std::string us = makeCardText(12, cellString(Balls::B75, exampleCard(Balls::B75)));
    EXPECT_EQ(listLine(Balls::B75, us, "B").value(),
              "00012  B  >  .14.27.34.55.67.-.03.19.32.46.75.-.11.20.ZZ.58.66.-.08.16.43.54.68.-.05.28.44.50.70.-");
    // a card of the other kind, a cut or empty text hold no card of this kind
    EXPECT_FALSE(listLine(Balls::B90, us, "E"));
    // 80 characters make a full 75-ball text but a cut 90-ball one.
    EXPECT_FALSE(splitCardText(Balls::B90, text.substr(0, 80)));
    EXPECT_FALSE(splitCardText(Balls::B75, ""));
}

TEST(ManualCards, DuplicateStatesAndTexts) {
    const std::string cells = cellString(Balls::B90, exampleCard(Balls::B90));
    // The cells after the card number are what is matched, so a text under number 7 still holds
    // the same cells, while changing the last cell to 87 does not.
    EXPECT_TRUE(holdsSameCells({"", makeCardText(7, cells)}, cells));
    EXPECT_FALSE(holdsSameCells({"", makeCardText(7, cells.substr(0, 77) + "87")}, cells));

    // Only E and B swap; other states come back unchanged.
    EXPECT_EQ(toggledState("E"), "B");
    EXPECT_EQ(toggledState("B"), "E");
    EXPECT_EQ(toggledState("J"), "J");
    EXPECT_EQ(toggledState("D"), "D");

    // padTo counts characters: "Soirée du 12" has twelve, so 58 spaces bring it to 70, and longer
    // text is cut to 70.
    EXPECT_EQ(padTo("Soirée du 12", 70), "Soirée du 12" + std::string(58, ' '));
    EXPECT_EQ(padTo(std::string(80, 'x'), 70), std::string(70, 'x'));
    // The stub is cut into two 17-character halves: 30 characters give 17, then 13 plus four
    // spaces, and an empty stub gives two blank halves.
    auto [s1, s2] = splitStub("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");  // 30 characters
    EXPECT_EQ(s1, "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(s2, "RSTUVWXYZ0123    ");
    auto [e1, e2] = splitStub("");
    EXPECT_EQ(e1, std::string(17, ' '));
    EXPECT_EQ(e2, std::string(17, ' '));
}
