/*
 * Tests RechercheVal, which looks a card number up in a game file. It returns the matching
 * record's number, state and card text run together, or "" when the file is absent or no record
 * matches. Records are rewritten through GameFile::openForUpdate to show that the last matching
 * record wins.
 */
#include "draw/CardLookup.h"

#include <gtest/gtest.h>

#include "data/GameFile.h"
#include "support/GameBuilder.h"

namespace qv::draw {
namespace {

TEST(CardLookup, RecordNumberStateAndCardTextOfTheLastMatchingRecord) {
    test::TempDir dir;
    const std::string path = dir.file("Soirée.dat");
    EXPECT_EQ(RechercheVal(path, "00012"), "");
    test::writeGame(path, 14, "J");
    EXPECT_EQ(RechercheVal(path, "00012"), "12J" + test::cardText90(12));
    EXPECT_EQ(RechercheVal(path, "00099"), "");
    // A later record carrying the same card number wins.
    {
        GameFile g = GameFile::openForUpdate(path);
        CardRecord r = g.read(3);
        r.CardText = "00012" + r.CardText.substr(5);
        r.State = "E";
        g.write(3, r);
        g.close();
    }
    // Record 3 now also starts with 00012, but record 12 comes later, so the result still begins
    // "12J".
    EXPECT_EQ(RechercheVal(path, "00012").substr(0, 8), "12J00012");
    {
        GameFile g = GameFile::openForUpdate(path);
        CardRecord r = g.read(14);
        r.CardText = "00012,XX";
        g.write(14, r);
        g.close();
    }
    // The changed record 14 is now the last match, so it wins with its own text.
    EXPECT_EQ(RechercheVal(path, "00012"), "14J00012,XX");
}

}  // namespace
}  // namespace qv::draw
