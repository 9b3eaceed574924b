/*
 * Exercises reading which cards of a game file are in play, and taking cards out of play. The
 * fixture writes an eight-card 75-ball game with holder details on every card. The tests then
 * rewrite it card by card and compare whole records before and after. They also cover a write that
 * fails partway and a card record that no longer holds its card.
 */
#include "draw/OutOfPlay.h"

#include <gtest/gtest.h>

#include "data/GameFile.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv::draw {
namespace {

using Strings = std::vector<std::string>;

struct Game {
    test::TempDir dir;
    std::string path = dir.file("Bingo.dat");
    Game() {
        test::GameSpec spec;
        // Cards 00001 to 00008 take these states in turn; the lists expected below read J cards as
        // in play and E as out of play, with D and B in neither.
        spec.states = {"J", "E", "J", "D", "J", "J", "J", "B"};
        spec.is75 = true;
        test::writeGame(path, spec);
        for (int n = 1; n <= 8; ++n)
            test::changeRecord(path, n, [](CardRecord& r) {
                r.Surname = "Dupont";
                r.Phone = "0102030405";
                r.CardInfo1 = padInfo("Club");
                r.StubInfo1 = padStub("Stub");
            });
    }
};

TEST(OutOfPlay, ListsCardsInPlayInFileOrderNeverTheHeader) {
    Game g;
    // The header record is given state J too, to show its state never puts it in the list.
    test::changeRecord(g.path, 0, [](CardRecord& r) { r.State = "J"; });
    EXPECT_EQ(readPlayLists(g.path).inPlay, (Strings{"00001", "00003", "00005", "00006", "00007"}));
    EXPECT_EQ(readPlayLists(g.path).outOfPlay, (Strings{"00002"}));
}

TEST(OutOfPlay, RemovedCardsBecomeIssuedWithoutHolderAndKeepTheRest) {
    Game g;
    const auto before = test::readRecords(g.path);
    const UpdateRun run = removeFromPlay(g.path, {"00003", "00007"});
    EXPECT_FALSE(run.error);
    EXPECT_EQ(run.updated, (Strings{"00003", "00007"}));
    const auto after = test::readRecords(g.path);
    for (std::size_t n = 0; n < after.size(); ++n) {
        CardRecord want = before[n];
        // Only the two removed cards differ, taking state E with the holder cleared; every other
        // record and field stays as it was.
        if (n == 3 || n == 7) {
            want.State = "E";
            want.clearHolder();
        }
        EXPECT_EQ(after[n], want) << "record " << n;
    }
    EXPECT_EQ(readPlayLists(g.path).inPlay, (Strings{"00001", "00005", "00006"}));
}

TEST(OutOfPlay, AWriteFailureStopsTheRunAndKeepsTheCardsBefore) {
    Game g;
    // The byte budget lets the first two rewrites through and fails the third, so updated stops at
    // 00003 and card 00005 keeps state J.
    const UpdateRun run = removeFromPlay(g.path, {"00001", "00003", "00005"}, test::failAfterBytes(2 * 507));
    ASSERT_TRUE(run.error);
    EXPECT_EQ(run.updated, (Strings{"00001", "00003"}));
    EXPECT_EQ(test::readRecord(g.path, 5).State, "J");

    // A card whose record no longer holds it is skipped, not rewritten.
    test::changeRecord(g.path, 6, [](CardRecord& r) { r.CardText.replace(0, 5, "00099"); });
    // 00006 is skipped because its record now names 00099, 00007 is updated, and 12345 ends the
    // run with an error.
    const UpdateRun skip = removeFromPlay(g.path, {"00006", "00007", "12345"});
    EXPECT_EQ(skip.updated, Strings{"00007"});
    EXPECT_EQ(skip.skipped, 1u);
    ASSERT_TRUE(skip.error);  // card 12345 lies beyond the end of the file
    EXPECT_EQ(test::readRecord(g.path, 6).State, "J");

    // A game file that does not exist gives an error rather than an empty run.
    EXPECT_TRUE(removeFromPlay(g.dir.file("missing.dat"), {"00001"}).error);
}

}  // namespace
}  // namespace qv::draw
