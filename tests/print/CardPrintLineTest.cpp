/*
 * Tests for turning a card record into a CardPrintLine. cardPrintLine accepts a record only when
 * the number at the head of its card text is the wanted card, given as a number or as a string.
 * readCardPrintLine applies the same check to a record read from a GameFile. joined() gives the
 * card text followed by the state, stub flag and info lines. cells() splits the card text after
 * its number at each comma.
 */
#include <gtest/gtest.h>

#include "data/GameFile.h"
#include "print/CardPrintLine.h"
#include "support/GameBuilder.h"

using namespace qv;
using namespace qv::print;

namespace {

// Builds record n shaped like an issued 90-ball card with stub: state E, stub flag C, and padded
// card and stub lines.
CardRecord issuedCard(long long n) {
    CardRecord r = newRecord(n);
    r.CardText = test::cardText90(n);
    r.State = "E";
    r.StubFlag = "C";
    r.CardInfo1 = padInfo("Loto de la fête");
    r.CardInfo2 = padInfo("Salle polyvalente");
    r.StubInfo1 = padStub("Nom");
    r.StubInfo2 = padStub("Adresse");
    return r;
}

}  // namespace

TEST(CardPrintLine, SevenPiecesOfTheRecordInOrder) {
    const CardRecord r = issuedCard(42);
    const auto line = cardPrintLine(r, 42);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->cardText, r.CardText);
    EXPECT_EQ(line->number(), "00042");
    EXPECT_EQ(line->state, "E");
    EXPECT_TRUE(line->hasStub());
    EXPECT_EQ(line->cardLine2, r.CardInfo2);
    EXPECT_EQ(line->stubLine2, r.StubInfo2);
    const std::string joined = line->joined();
    // A 90-ball card text is a five-digit number plus 27 cells of ",NN", so 5 + 27 * 3 = 86
    // characters; the state and stub flag follow at 86 and 87.
    EXPECT_EQ(joined.substr(0, 86), r.CardText);
    EXPECT_EQ(joined.substr(86, 2), "EC");  // the presentation flag is the 88th character
    EXPECT_EQ(line->cells().size(), 27u);

    // A record never written beyond its text contributes nothing else.
    CardRecord bare = newRecord(7);
    // A 75-ball text holds 25 cells, so 5 + 25 * 3 = 80 characters, with no state or flag after
    // it.
    bare.CardText = test::cardText75(7);
    const auto b = cardPrintLine(bare, "00007");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->joined(), bare.CardText);
    EXPECT_EQ(b->cells().size(), 25u);
    EXPECT_FALSE(b->hasStub());
}

TEST(CardPrintLine, OnlyWhenTheRecordHoldsTheWantedCard) {
    const CardRecord r = issuedCard(42);
    EXPECT_TRUE(cardPrintLine(r, "42"));
    EXPECT_TRUE(cardPrintLine(r, "00042"));
    // "142" ends in 42 but is refused, so the whole number must match; leading zeros, as in
    // "00042", are accepted.
    for (const char* other : {"43", "0", "-42", "", "4x", "142"}) EXPECT_FALSE(cardPrintLine(r, other)) << other;

    CardRecord header = issuedCard(0);
    // Record 0 is the header and never yields a print line, even when card 0 is asked for.
    EXPECT_FALSE(cardPrintLine(header, 0));

    test::TempDir dir;
    const std::string path = dir.file("Jeu.dat");
    test::writeGame(path, 5, "D");
    {  // card 3's place holds card 9
        GameFile g = GameFile::openForUpdate(path);
        CardRecord moved = g.read(3);
        moved.CardText = test::cardText90(9);
        g.write(3, moved);
    }
    GameFile g = GameFile::openForReading(path);
    EXPECT_EQ(readCardPrintLine(g, 2)->number(), "00002");
    EXPECT_EQ(readCardPrintLine(g, 2)->presentation, "S");
    // Record 3 now holds card 9's text, so asking for card 3 finds nothing there.
    EXPECT_FALSE(readCardPrintLine(g, 3));
    EXPECT_FALSE(readCardPrintLine(g, 6));  // past the end
    EXPECT_FALSE(readCardPrintLine(g, 0));
}

TEST(CardPrintLine, DamagedCardTextStillSplits) {
    CardPrintLine l;
    // A text holding only the number has no cells; empty fields between commas keep their place as
    // empty cells.
    l.cardText = "00012";
    EXPECT_EQ(l.number(), "00012");
    EXPECT_TRUE(l.cells().empty());
    l.cardText = "00012,05,,ZZ";
    EXPECT_EQ(l.cells(), (std::vector<std::string>{"05", "", "ZZ"}));
    // Only trailing blanks are removed; leading ones stay.
    EXPECT_EQ(trimRight("  a b   "), "  a b");
    EXPECT_EQ(trimRight("    "), "");
}
