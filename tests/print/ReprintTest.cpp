/*
 * Tests reprinting of issued cards. loadIssuedCards reads the cards out of a game file, groupsOf
 * and cardsOfGroup sort them by issue date or holder surname, readPrintLines fetches cards by
 * number, and drawSingleCard records one card on a PreviewSurface.
 */
#include "print/Reprint.h"

#include <gtest/gtest.h>

#include "data/CardRecord.h"
#include "support/GameBuilder.h"

namespace qv::print {
namespace {

TEST(Reprint, IssuedCardsAndTheirGroups) {
    test::TempDir dir;
    const std::string path = dir.file("g.dat");
    // Cards 1 to 7 get the states E, E, D, J, J, J, B. Only the E and J cards are expected back,
    // so 00003 (D) and 00007 (B) drop out.
    test::writeGame(path, test::GameSpec{{"E", "E", "D", "J", "J", "J", "B"}, false, false, "", "01/01/2027"});
    const auto set = [&](int n, const std::string& date, const std::string& surname) {
        test::changeRecord(path, n, [&](CardRecord& r) {
            r.DateText = date;
            r.Surname = surname;
        });
    };
    set(1, "02/01/2027 10:00:00", "");
    set(4, "01/01/2027 09:00:00", "martin");
    set(5, "02/01/2027 10:00:00", "Martin");
    set(6, "02/01/2027 10:00:00", "martin");
    test::changeRecord(path, 0, [](CardRecord& r) { r.State = "E"; });  // header never listed
    const auto cards = loadIssuedCards(path);
    std::vector<std::string> numbers;
    for (const auto& c : cards) numbers.push_back(c.number);
    EXPECT_EQ(numbers, (std::vector<std::string>{"00001", "00002", "00004", "00005", "00006"}));

    // Card 2 keeps the date given to writeGame, so "01/01/2027" forms its own group next to the
    // two timestamps set above.
    EXPECT_EQ(groupsOf(cards, GroupBy::IssueDate),
              (std::vector<std::string>{"01/01/2027", "01/01/2027 09:00:00", "02/01/2027 10:00:00"}));
    // A holder of cards under several dates is listed once; case makes another holder.
    const auto holders = groupsOf(cards, GroupBy::Holder);
    EXPECT_EQ(holders.size(), 2u);
    EXPECT_EQ(cardsOfGroup(cards, GroupBy::IssueDate, "02/01/2027 10:00:00"),
              (std::vector<std::string>{"00001", "00005", "00006"}));
    // Holder matching is exact: "Martin" on card 5 is left out of the "martin" group.
    EXPECT_EQ(cardsOfGroup(cards, GroupBy::Holder, "martin"), (std::vector<std::string>{"00004", "00006"}));
}

TEST(Reprint, PrintLinesInTheGivenOrder) {
    test::TempDir dir;
    const std::string path = dir.file("g.dat");
    test::writeGame(path, 6, "E");
    test::changeRecord(path, 4, [](CardRecord& r) { r.CardText = test::cardText90(9); });
    // Lines come back in the asked order. The duplicate is kept twice, and 00099 is missing from
    // the file. Record 4 now holds card 9's text, so it no longer reads as 00004 and is skipped.
    const auto lines = readPrintLines(path, {"00005", "00002", "00004", "00099", "00002"});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number(), "00005");
    EXPECT_EQ(lines[1].number(), "00002");
    EXPECT_EQ(lines[2].number(), "00002");
}

TEST(Reprint, SingleCardDrawing) {
    PreviewSurface s;
    drawSingleCard(s, test::cardText75(5), true);
    ASSERT_EQ(s.pageCount(), 1);
    int numbers = 0;
    std::string centre;
    for (const DrawCmd& c : s.page(1).cmds)
        if (c.kind == CmdKind::Text) {
            // The card number is drawn at the centre cell, so it is counted apart from the 24
            // numbers and the free-square text.
            if (c.x1 == 5000 && c.y1 == 2500)
                centre = c.text;
            else if (c.text != "FREE")
                ++numbers;
        }
    EXPECT_EQ(numbers, 24);
    EXPECT_EQ(centre, "00005");
    drawSingleCard(s, test::cardText90(5), false);
    int texts = 0, greys = 0;
    for (const DrawCmd& c : s.page(1).cmds) {
        if (c.kind == CmdKind::Text) ++texts;
        if (c.kind == CmdKind::SetBrush && !c.brush.clear) ++greys;
    }
    // These counts only hold if page 1 contains nothing but the second drawing, so a new drawing
    // replaces the earlier one.
    EXPECT_EQ(texts, 15);
    EXPECT_EQ(greys, 12);
}

}  // namespace
}  // namespace qv::print
