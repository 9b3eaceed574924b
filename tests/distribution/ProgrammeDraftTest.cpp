/*
 * Checks that a ProgrammeDraft built from a read programme ticks only the stages that fit the ball
 * kind, keeps prizes of unticked stages while editing, and saves only the ticked stages of each
 * part in the usual stage order. It also walks through adding, moving, renaming, removing and
 * filling parts up to the limit.
 */
#include "distribution/ProgrammeDraft.h"

#include <gtest/gtest.h>

#include "app/Edition.h"
#include "draw/ProgrammeFile.h"

namespace qv::distribution {
namespace {

using draw::PrizeStage;

TEST(ProgrammeDraft, EditsPartsAndSavesTheTickedStagesInTheirUsualOrder) {
    // The edition is global state; it is set here for the shown part names and reset to US at the
    // end.
    setEdition(editionFor(EditionId::French));
    // Stages read in another order, and one of the other kind, come back in the usual order.
    ProgrammeDraft d(
        draw::BallKind::Ninety,
        {{{"Jambon", {{PrizeStage::FullCard, "jambon"}, {PrizeStage::PatternA, "x"}, {PrizeStage::Line, ""}}}}});
    ASSERT_EQ(d.size(), 1u);
    // Three stages for a 90-ball part, with FullCard last; the PatternA stage belongs to the other
    // kind and is dropped, and the unread middle stage is unticked.
    EXPECT_EQ(d.part(0).ticked, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(d.part(0).prizes[2], "jambon");

    // add returns the index of the new part, which starts with every stage ticked.
    EXPECT_EQ(d.add(), 1u);
    EXPECT_EQ(d.shownName(1), "Partie 2");
    EXPECT_EQ(d.part(1).ticked, (std::vector<bool>{true, true, true}));
    d.setPrize(1, 1, "bouteille");
    d.tick(1, 1, false);  // its prize is kept while unticked, and not saved
    EXPECT_EQ(d.part(1).prizes[1], "bouteille");
    // moveUp and moveDown return the part's new index, and they stay put at the first and last
    // positions.
    EXPECT_EQ(d.moveUp(1), 0u);
    EXPECT_EQ(d.moveUp(0), 0u);
    EXPECT_EQ(d.moveDown(1), 1u);
    d.rename(0, "Apéritif");
    // Only ticked stages are saved, so the unticked middle stage and its "bouteille" prize are
    // absent.
    EXPECT_EQ(d.programme(),
              (draw::Programme{{{"Apéritif", {{PrizeStage::Line, ""}, {PrizeStage::FullCard, ""}}},
                                {"Jambon", {{PrizeStage::Line, ""}, {PrizeStage::FullCard, "jambon"}}}}}));

    for (std::size_t k = 0; k < 3; ++k) d.tick(1, k, false);
    // partWithoutStage gives the index of a part with no stage ticked, and nothing once that part
    // is removed.
    EXPECT_EQ(d.partWithoutStage(), 1u);
    d.remove(1);
    EXPECT_FALSE(d.partWithoutStage());
    while (d.canAdd()) d.add();
    EXPECT_EQ(d.size(), draw::kMaxProgrammeParts);
    setEdition(editionFor(EditionId::US));
}

}  // namespace
}  // namespace qv::distribution
