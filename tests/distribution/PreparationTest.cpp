/*
 * Checks the preparation lists read from a game file: which cards are listed in play and out of
 * play, how a move for this draw only differs from a permanent move that rewrites records, what a
 * write failure leaves in the file and the lists, the confirmation questions, and how a draw
 * request picks up stored patterns by record number. Each test builds a fresh game in a temporary
 * folder through Game and runs with the French edition, which the fixture sets before each test
 * and resets afterwards.
 */
#include "distribution/Preparation.h"

#include <gtest/gtest.h>

#include "app/Edition.h"
#include "data/GameFile.h"
#include "draw/PatternStore.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv::distribution {
namespace {

using Strings = std::vector<std::string>;

// Twenty-five cells of a 5×5 grid, with B only at the four corners; this is the well-formed
// pattern written to the store.
const std::string kCorners = "B,W,W,W,B,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,B,W,W,W,B";

// Cards 1 to 3 in play with a holder, 4 and 5 issued (4 with a holder, as a damaged file might
// have it), 6 generated.
struct Game {
    // dir is declared before path on purpose: members are initialised in declaration order, so
    // path can already ask dir for a file name.
    test::TempDir dir;
    std::string path = dir.file("Loto.dat");
    explicit Game(bool is75 = false) {
        test::GameSpec spec;
        // One state letter per card, position 1 first; the lists must show the J cards as in play
        // and the E cards as out of play, and the D card in neither list.
        spec.states = {"J", "J", "J", "E", "E", "D"};
        spec.is75 = is75;
        test::writeGame(path, spec);
        // Card 4 gets a holder too although it is issued, so the permanent move into play can be
        // seen to empty it.
        for (int n : {1, 2, 3, 4})
            test::changeRecord(path, n, [](CardRecord& r) {
                r.Surname = "Martin";
                r.Town = "Lyon";
            });
    }
};

class PreparationTest : public ::testing::Test {
protected:
    // The edition is set per test because moveQuestion builds its French text from it.
    void SetUp() override { setEdition(editionFor(EditionId::French)); }
    // A default Edition is put back so later tests do not inherit the French one.
    void TearDown() override { setEdition(Edition{}); }
};

TEST_F(PreparationTest, ListsHoldCardsInPlayAndIssuedOnly) {
    Game g;
    // A record holding another card than its position is neither listed nor ever rewritten.
    test::changeRecord(g.path, 5, [](CardRecord& r) { r.CardText.replace(0, 5, "00009"); });
    PreparationLists lists;
    lists.load(g.path);
    EXPECT_EQ(lists.inPlay(), (Strings{"00001", "00002", "00003"}));
    EXPECT_EQ(lists.outOfPlay(), (Strings{"00004"}));
}

TEST_F(PreparationTest, MoveForThisDrawOnlyNeverTouchesTheFileAndIsForgottenOnReload) {
    Game g;
    const auto before = test::readBytes(g.path);
    PreparationLists lists;
    lists.load(g.path);
    // The index refers to the current in-play list, so 1 picks 00002.
    auto r = lists.move(MoveDirection::Out, {1}, ChangeMode::ThisDrawOnly);
    EXPECT_EQ(r.moved, 1u);
    EXPECT_EQ(lists.inPlay(), (Strings{"00001", "00003"}));
    EXPECT_EQ(lists.outOfPlay(), (Strings{"00002", "00004", "00005"}));
    // The out-of-play list is now 00002, 00004, 00005, so index 2 is 00005.
    lists.move(MoveDirection::In, {2}, ChangeMode::ThisDrawOnly);  // card 5 in
    EXPECT_EQ(lists.inPlay(), (Strings{"00001", "00003", "00005"}));
    EXPECT_EQ(test::readBytes(g.path), before);

    // buildDrawList turns each listed number into that card's full text from the file, keeping the
    // list order.
    const auto drawList = buildDrawList(g.path, lists.inPlay());
    EXPECT_EQ(drawList, (Strings{test::cardText90(1), test::cardText90(3), test::cardText90(5)}));

    // A new object loaded from the same file sees none of the moves for this draw only.
    PreparationLists reopened;
    reopened.load(g.path);
    EXPECT_EQ(reopened.inPlay(), (Strings{"00001", "00002", "00003"}));
    lists.load(g.path);  // the same game chosen again
    EXPECT_EQ(lists.inPlay(), (Strings{"00001", "00002", "00003"}));
}

TEST_F(PreparationTest, PermanentMoveRewritesStateAndEmptiesHolderInBothDirections) {
    Game g;
    const CardRecord card2 = test::readRecord(g.path, 2), card4 = test::readRecord(g.path, 4);
    PreparationLists lists;
    lists.load(g.path);
    // Index 1 of the in-play list is 00002; after this move the out-of-play list is 00002, 00004,
    // 00005, which is why index 1 below is 00004.
    EXPECT_EQ(lists.move(MoveDirection::Out, {1}, ChangeMode::Permanent).moved, 1u);
    EXPECT_EQ(lists.move(MoveDirection::In, {1}, ChangeMode::Permanent).moved, 1u);  // 00004
    EXPECT_EQ(lists.inPlay(), (Strings{"00001", "00003", "00004"}));
    EXPECT_EQ(lists.outOfPlay(), (Strings{"00002", "00005"}));

    // The expected records start as copies of the originals, so any change other than State and
    // the holder fields would make the comparison fail.
    CardRecord want2 = card2, want4 = card4;
    want2.State = "E";
    want2.clearHolder();
    want4.State = "J";
    want4.clearHolder();
    EXPECT_EQ(test::readRecord(g.path, 2), want2);
    EXPECT_EQ(test::readRecord(g.path, 4), want4);
    // Card 1 was never moved, so its holder is kept.
    EXPECT_EQ(test::readRecord(g.path, 1).Surname, "Martin");
}

TEST_F(PreparationTest, PermanentMoveStoppedByAWriteFailureShowsWhatTheFileHolds) {
    Game g;
    PreparationLists lists;
    lists.load(g.path);
    // Card 5 now comes after 00001, 00002 and 00003 in the in-play list, and the file still has it
    // as issued.
    lists.move(MoveDirection::In, {1}, ChangeMode::ThisDrawOnly);  // card 5 in, for this draw
    // Room for one whole record: card 1 is rewritten, card 2 fails half-way.
    auto r = lists.move(MoveDirection::Out, {0, 1, 2}, ChangeMode::Permanent, test::failAfterBytes(507 + 100));
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.moved, 1u);
    // Card 1 was written as issued; card 3 was never reached and is still in play.
    EXPECT_EQ(test::readRecord(g.path, 1).State, "E");
    EXPECT_EQ(test::readRecord(g.path, 3).State, "J");
    // The lists follow what the file holds after the failure: only 00001 moved out, while 00005
    // stays in play from the earlier move for this draw.
    EXPECT_EQ(lists.outOfPlay(), (Strings{"00001", "00004"}));
    EXPECT_EQ(lists.inPlay(), (Strings{"00002", "00003", "00005"}));
    // The file still holds seven 507-byte records, so the half-written record neither cut nor
    // lengthened it.
    EXPECT_EQ(test::readBytes(g.path).size(), 7u * 507u);
}

TEST_F(PreparationTest, QuestionsNameTheCountAndTheMode) {
    struct Case {
        MoveDirection d;
        ChangeMode m;
        std::string text;
    } cases[] = {
        {MoveDirection::Out, ChangeMode::ThisDrawOnly,
         "Voulez-vous mettre pour ce tirage seulement ces 3 cartes hors jeu ?"},
        {MoveDirection::Out, ChangeMode::Permanent, "Voulez-vous mettre de façon permanente ces 3 cartes hors jeu ?"},
        {MoveDirection::In, ChangeMode::ThisDrawOnly,
         "Voulez-vous mettre pour ce tirage seulement ces 3 cartes en jeu ?"},
        {MoveDirection::In, ChangeMode::Permanent, "Voulez-vous mettre de façon permanente ces 3 cartes en jeu ?"},
    };
    // Each pairing of direction and mode gets its own wording, with the count written out.
    for (const auto& c : cases) EXPECT_EQ(moveQuestion(c.d, c.m, 3), c.text);
    // Only "P" is checked here to give Permanent; an empty setting gives ThisDrawOnly.
    EXPECT_EQ(changeModeOf("P"), ChangeMode::Permanent);
    EXPECT_EQ(changeModeOf(""), ChangeMode::ThisDrawOnly);
}

TEST_F(PreparationTest, DrawRequestCarriesPatternsReadByRecordNumber) {
    // A 75-ball game, which makeDrawRequest reports as SeventyFive.
    Game g(true);
    test::TempDir store;
    const std::string storePath = store.file("LstPtrn.dat");
    // In the store, record 0 is well formed, record 1 is passed to UpdateTable and yields no
    // pattern afterwards, and record 2 holds only two cells.
    ASSERT_TRUE(draw::CreaBaseMasque(storePath));
    draw::WriteToTable(storePath, "Four corners", kCorners);
    draw::WriteToTable(storePath, "Gone", kCorners);
    draw::UpdateTable(storePath, 1);
    draw::WriteToTable(storePath, "Damaged", "B,W");

    // With no record number for either pattern, the request carries no pattern at all.
    auto none = makeDrawRequest(g.path, true, {"x"}, std::nullopt, std::nullopt, storePath);
    EXPECT_EQ(none.kind, draw::BallKind::SeventyFive);
    EXPECT_FALSE(none.patternA);
    EXPECT_FALSE(none.patternB);

    // Both patterns are read from record 0.
    auto both = makeDrawRequest(g.path, true, {"x"}, 0, 0, storePath);
    ASSERT_TRUE(both.patternA && both.patternB);
    EXPECT_EQ(both.patternA->name, "Four corners");
    EXPECT_EQ(both.patternB->cells, kCorners);
    EXPECT_EQ(both.gamePath, g.path);
    EXPECT_EQ(both.cards, Strings{"x"});

    // An unusable record gives an absent pattern rather than an error.
    auto unusable = makeDrawRequest(g.path, true, {}, 1, 2, storePath);
    EXPECT_FALSE(unusable.patternA);
    EXPECT_FALSE(unusable.patternB);
    // With the second argument false, even the good record 0 yields no pattern.
    EXPECT_FALSE(makeDrawRequest(g.path, false, {}, 0, 0, storePath).patternA);
}

}  // namespace
}  // namespace qv::distribution
