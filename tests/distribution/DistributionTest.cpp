/*
 * Tests card distribution in a six-card game whose SetUp marks cards 2 and 4 as held by others.
 * loadCardList lists card numbers by state. distributeCards writes the holder and state J to each
 * selected card, asking a callback about cards held by someone else. cancelDistribution empties
 * the holder and gives state E, and findByPrefix searches rows ignoring case. The run helper feeds
 * the callback from a queue of scripted answers and records the surnames it was asked about.
 */
#include "distribution/Distribution.h"

#include <gtest/gtest.h>

#include <deque>

#include "data/GameFile.h"
#include "data/IoError.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv {
namespace {

test::GameSpec spec(std::vector<std::string> states, bool manual = false) {
    test::GameSpec s;
    s.states = std::move(states);
    s.manual = manual;
    return s;
}

using distribution::DistributionEnd;
using distribution::TakenAnswer;

// The holder written by every distribution in these tests.
const HolderDetails kHolder{"Martin", "Léa", "3 rue Haute", "", "69001", "Lyon", "0600000000"};

class DistributionTest : public ::testing::Test {
protected:
    // Cards 1..6 issued; cards 2 and 4 already held by "Old2" and "Old4".
    void SetUp() override {
        test::writeGame(path, spec({"E", "J", "E", "J", "E", "D"}));
        for (int n : {2, 4}) test::changeRecord(path, n, [n](CardRecord& r) { r.Surname = "Old" + std::to_string(n); });
    }
    distribution::DistributionResult run(std::vector<std::string> cards, std::deque<TakenAnswer> answers,
                                         std::vector<std::string>* asked = nullptr) {
        GameFile game = GameFile::openForUpdate(path);
        // Each taken card pops the next scripted answer; every run supplies as many answers as it
        // selects taken cards.
        auto r = distribution::distributeCards(game, cards, kHolder, [&](const std::string& surname) {
            if (asked) asked->push_back(surname);
            const TakenAnswer a = answers.front();
            answers.pop_front();
            return a;
        });
        game.close();
        return r;
    }
    std::string surname(int n) { return test::readRecord(path, n).Surname; }

    test::TempDir dir;
    std::string path = dir.file("g.dat");
};

TEST_F(DistributionTest, ListsTheCardsOfOneStateSkippingTheHeader) {
    // Card numbers come out in file order for the requested state; a missing file gives an empty
    // list.
    EXPECT_EQ(distribution::loadCardList(path, "E"), (std::vector<std::string>{"00001", "00003", "00005"}));
    EXPECT_EQ(distribution::loadCardList(path, "J"), (std::vector<std::string>{"00002", "00004"}));
    EXPECT_TRUE(distribution::loadCardList(dir.file("none.dat"), "E").empty());
    // A manual game's header ("Z", empty card text) is never listed.
    test::writeGame(dir.file("m.dat"), spec({"E", "B"}, true));
    EXPECT_EQ(distribution::loadCardList(dir.file("m.dat"), "E"), (std::vector<std::string>{"00001"}));
    EXPECT_TRUE(distribution::loadCardList(dir.file("m.dat"), "Z").empty());
}

TEST_F(DistributionTest, FreeCardsGetTheHolderAndStateJOnly) {
    const CardRecord before = test::readRecord(path, 3);
    const auto r = run({"00001", "00003"}, {});
    EXPECT_EQ(r.end, DistributionEnd::Completed);
    EXPECT_EQ(r.written, (std::vector<std::string>{"00001", "00003"}));
    // Only the holder and the state change; every other field of card 3 is as before.
    CardRecord expected = before;
    expected.setHolder(kHolder);
    expected.State = "J";
    EXPECT_EQ(test::readRecord(path, 3), expected);
    // Card 5 was not selected and stays without a holder.
    EXPECT_EQ(surname(5), "");
}

TEST_F(DistributionTest, TakenCardAnswers) {
    struct Case {
        const char* name;
        std::deque<TakenAnswer> answers;
        DistributionEnd end;
        std::vector<std::string> surnames;  // of cards 1..5 afterwards
    } cases[] = {
        {"yes then no",
         {TakenAnswer::Yes, TakenAnswer::No},
         DistributionEnd::Completed,
         {"Martin", "Martin", "Martin", "Old4", "Martin"}},
        // Cancel at the second taken card: what was written before stays, the rest is left alone.
        {"no then cancel",
         {TakenAnswer::No, TakenAnswer::Cancel},
         DistributionEnd::Cancelled,
         {"Martin", "Old2", "Martin", "Old4", ""}},
        // Yes to all rewrites the whole selection, the card answered No included.
        {"no then yes to all",
         {TakenAnswer::No, TakenAnswer::YesToAll},
         DistributionEnd::YesToAll,
         {"Martin", "Martin", "Martin", "Martin", "Martin"}},
    };
    for (const Case& c : cases) {
        // Rebuilds the game so each case starts from the same cards.
        SetUp();
        std::vector<std::string> asked;
        const auto r = run({"00001", "00002", "00003", "00004", "00005"}, c.answers, &asked);
        EXPECT_EQ(r.end, c.end) << c.name;
        // In every case, only cards 2 and 4, the ones held by others, are asked about, in
        // selection order.
        EXPECT_EQ(asked, (std::vector<std::string>{"Old2", "Old4"})) << c.name;
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(surname(n), c.surnames[n - 1]) << c.name << " card " << n;
    }
}

TEST_F(DistributionTest, RecordHoldingAnotherNumberIsLeftAlone) {
    // Record 3 now holds number 00009, so a request for 00003 does not match it; 00099 matches no
    // record, and only 00005 is written.
    test::changeRecord(path, 3, [](CardRecord& r) { r.CardText.replace(0, 5, "00009"); });
    const auto before = test::readRecord(path, 3);
    const auto r = run({"00003", "00005", "00099"}, {});
    EXPECT_EQ(r.written, (std::vector<std::string>{"00005"}));
    EXPECT_EQ(test::readRecord(path, 3), before);
}

TEST_F(DistributionTest, CancellingEmptiesTheHolderAndGivesStateE) {
    test::changeRecord(path, 2, [](CardRecord& r) {
        r.CardInfo1 = padInfo("Loto du club");
        r.StubInfo1 = padStub("Talon");
        r.setHolder(kHolder);
    });
    CardRecord expected = test::readRecord(path, 2);
    GameFile game = GameFile::openForUpdate(path);
    EXPECT_EQ(distribution::cancelDistribution(game, {"00002"}), (std::vector<std::string>{"00002"}));
    game.close();
    // Cancelling keeps CardInfo1 and StubInfo1 and changes only the holder and the state.
    expected.clearHolder();
    expected.State = "E";
    EXPECT_EQ(test::readRecord(path, 2), expected);
}

TEST_F(DistributionTest, WriteFailureKeepsWholeRecordsWrittenBefore) {
    // The budget lets card 1's record through and fails on a later one; the callback is empty
    // because no selected card is held by another.
    GameFile game = GameFile::openForUpdate(path, test::failAfterBytes(507 + 100));
    EXPECT_THROW(distribution::distributeCards(game, {"00001", "00003", "00005"}, kHolder, {}), IoError);
    EXPECT_EQ(surname(1), "Martin");
    // Header plus six cards: the record count is unchanged.
    EXPECT_EQ(test::readRecords(path).size(), 7u);
}

TEST(FindByPrefix, FirstMatchIgnoringCase) {
    const std::vector<std::string> rows{"Dupont", "durand", "Éric", "Zoé", "Dupond"};
    struct Case {
        std::string prefix;
        int row;
    } cases[] = {{"du", 0}, {"DUR", 1}, {"éR", 2}, {"zoÉ", 3}, {"x", -1}, {"", -1}, {"Dupontel", -1}};
    // Matching ignores case, accented letters included, and the first matching row wins (Dupont
    // before Dupond). An empty prefix, or one longer than any row, gives -1.
    for (const auto& c : cases) EXPECT_EQ(distribution::findByPrefix(rows, c.prefix), c.row) << c.prefix;
}

}  // namespace
}  // namespace qv
