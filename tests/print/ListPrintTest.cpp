/*
 * Tests the text rows of the card lists. cellPattern lays a stored card text out row by row, and
 * listRows builds one line per card of a list kind from a game file: number, state, cell pattern
 * and surname, joined by "  >  ".
 */
#include "print/ListPrint.h"

#include <gtest/gtest.h>

#include "data/CardRecord.h"
#include "support/GameBuilder.h"

namespace qv::print {
namespace {

TEST(ListPrint, CellPatternRowByRow) {
    // After the card number, the cells run down the columns: three per column for 90 balls and
    // five for 75. So each row takes every third or fifth cell, here 03, 10, 00, 31… for row one,
    // and every row closes with ".-".
    const std::string c90 = "00012,03,00,08,10,00,00,00,25,00,31,00,00,00,44,00,00,55,57,66,00,00,00,71,00,84,00,90";
    EXPECT_EQ(cellPattern(c90, false),
              ".03.10.00.31.00.00.66.00.84.-.00.00.25.00.44.55.00.71.00.-.08.00.00.00.00.57.00.00.90.-");
    const std::string c75 = "00002,02,06,10,03,12,23,22,16,30,18,31,32,ZZ,45,34,57,60,53,46,54,73,74,68,70,75";
    EXPECT_EQ(cellPattern(c75, true),
              ".02.23.31.57.73.-.06.22.32.60.74.-.10.16.ZZ.53.68.-.03.30.45.46.70.-.12.18.34.54.75.-");
    // A damaged text leaves the missing cells empty.
    EXPECT_EQ(cellPattern("00001,05", true), ".05.....-......-......-......-......-");
}

TEST(ListPrint, RowsOfEachList) {
    test::TempDir dir;
    const std::string path = dir.file("g.dat");
    // Cards 1 to 6 get the states D, E, J, B, J, Z. Only E and B reach the not-in-play list and
    // only the two J cards reach the in-play list; D and Z appear in neither.
    test::writeGame(path, test::GameSpec{{"D", "E", "J", "B", "J", "Z"}, false, false, "", "d"});
    test::changeRecord(path, 3, [](CardRecord& r) { r.Surname = "Martin"; });
    const auto notInPlay = listRows(path, ListKind::NotInPlay, false);
    ASSERT_EQ(notInPlay.size(), 2u);
    EXPECT_EQ(notInPlay[0], "00002  E  >  " + cellPattern(test::cardText90(2), false) + "  >  ");
    EXPECT_EQ(notInPlay[1].substr(0, 13), "00004  B  >  ");
    const auto inPlay = listRows(path, ListKind::InPlay, false);
    ASSERT_EQ(inPlay.size(), 2u);
    EXPECT_EQ(inPlay[0].substr(inPlay[0].size() - 13), ".-  >  Martin");
    EXPECT_EQ(inPlay[1].substr(inPlay[1].size() - 7), ".-  >  ");  // no surname
    // The header of an automatic game is never listed, whatever its state.
    test::changeRecord(path, 0, [](CardRecord& r) { r.State = "E"; });
    EXPECT_EQ(listRows(path, ListKind::NotInPlay, false).size(), 2u);
    EXPECT_EQ(tableKind(ListKind::NotInPlay), "Editee");
    EXPECT_EQ(tableKind(ListKind::InPlay), "Jeu");
}

}  // namespace
}  // namespace qv::print
