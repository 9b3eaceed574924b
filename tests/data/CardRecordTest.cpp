#include <gtest/gtest.h>

#include "data/CardRecord.h"
#include "data/PlayerRecord.h"
#include "support/GameBuilder.h"

namespace qv {
namespace {

TEST(CardRecordTest, RoundTrip) {
    CardRecord r = newRecord(42);
    r.CardText = test::cardText90(42);
    r.State = "J";
    r.Surname = "Dupont";
    auto b = r.toBytes();
    EXPECT_EQ(CardRecord::fromBytes(b.data()), r);
}

}  // namespace
}  // namespace qv
