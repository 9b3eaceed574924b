#include <gtest/gtest.h>

#include "data/GameCatalogue.h"
#include "data/GameFile.h"
#include "data/IoError.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv {
namespace {

TEST(GameFileTest, WriteReadUpdate) {
    test::TempDir dir;
    const auto path = dir.file("Friday.dat");
    test::writeGame(path, 5, "D", true);
    EXPECT_EQ(test::readBytes(path).size(), 6u * 507u);
    auto f = GameFile::openForUpdate(path);
    EXPECT_EQ(f.recordCount(), 6);
    EXPECT_EQ(f.read(3).cardNumber(), "00003");
    EXPECT_TRUE(f.updateCard("00003", [](CardRecord& r) { r.State = "E"; }));
    EXPECT_EQ(f.firstCardInState("E"), "00003");
    EXPECT_EQ(f.append(newRecord(6)), 6);
    f.close();
    EXPECT_EQ(RechercheTypeTir(path), "US");
    EXPECT_EQ(RechercheCapTirTyp(path), "A");
    EXPECT_EQ(RechercheCap(path), "5");
    EXPECT_EQ(listGames(dir.path()), std::vector<std::string>{"Friday.dat"});
}

}  // namespace
}  // namespace qv
