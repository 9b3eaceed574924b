/*
 * Tests tariff pricing. cheapestCombination is checked against a brute-force search over several
 * tariffs for every quantity from 1 to 40, and its uses must add up to the quantity and the total.
 * combinationText is checked under the French edition. Unsound tariffs and quantities give a fault
 * and no combination. The comma-separated field form of a tariff must round-trip and refuse
 * damaged text.
 */
#include "data/Tariff.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/Edition.h"

namespace qv {
namespace {

// The cheapest price of exactly `cards` cards by trying every count of every line; nothing when no
// combination makes it.
std::optional<Cents> exhaustiveCheapest(const Tariff& tariff, int cards) {
    std::optional<Cents> best;
    // Line i is taken 0, 1, … times while its cards fit in what is left, then the next line is
    // tried. Example: for {1 card at 300, 3 cards at 800} and 4 cards, it finds 4×300 = 1200 and
    // 800 + 300 = 1100, and keeps 1100.
    std::function<void(std::size_t, int, Cents)> visit = [&](std::size_t i, int left, Cents paid) {
        if (left == 0) {
            if (!best || paid < *best) best = paid;
            return;
        }
        // Lines are exhausted with cards still left, so this branch gives no exact quantity.
        if (i == tariff.size()) return;
        for (int times = 0; times * tariff[i].cards() <= left; ++times)
            visit(i + 1, left - times * tariff[i].cards(), paid + times * tariff[i].price);
    };
    visit(0, cards, 0);
    return best;
}

// A line of n cards at price, with the flag unset.
TariffLine cards(int n, Cents price) {
    return {n, false, price};
}

// Hall tariffs, some where the larger pack is not the better buy and some that cannot make every
// quantity; every quantity from 1 to 40 against the exhaustive search.
TEST(Tariff, CheapestCombinationMatchesAnExhaustiveSearch) {
    const Tariff tariffs[] = {
        {cards(1, 300)},
        {cards(1, 300), cards(3, 800), cards(6, 1500), {1, true, 2500}},
        {cards(3, 800), cards(6, 1500)},  // no single card: 1, 2, 4, 5 ... cannot be made
        {cards(1, 200), cards(5, 1100)},  // the pack dearer than five singles
        {cards(2, 500), cards(5, 1100), cards(7, 1400)},
        {cards(4, 1000), cards(6, 1300), cards(9, 2000), cards(1, 290)},
        {{2, true, 4000}, cards(1, 400)},
    };
    for (const Tariff& t : tariffs) {
        for (int n = 1; n <= 40; ++n) {
            const auto found = cheapestCombination(t, n);
            const auto expected = exhaustiveCheapest(t, n);
            // Both must agree on whether the quantity can be made at all.
            ASSERT_EQ(found.has_value(), expected.has_value()) << tariffField(t) << " for " << n;
            if (!found) continue;
            EXPECT_EQ(found->total, *expected) << tariffField(t) << " for " << n;
            int made = 0;
            Cents paid = 0;
            // Recomputing from the uses checks that each line index is valid and that the uses
            // give n cards at the reported total.
            for (const TariffUse& u : found->uses) {
                ASSERT_LT(u.line, t.size());
                made += u.times * t[u.line].cards();
                paid += u.times * t[u.line].price;
            }
            EXPECT_EQ(made, n) << tariffField(t);
            EXPECT_EQ(paid, found->total) << tariffField(t);
        }
    }
}

TEST(Tariff, ShowsHowTheAmountWasMade) {
    // The French edition sets the words and the comma decimal separator in the text.
    setEdition(editionFor(EditionId::French));
    const Tariff t = {cards(1, 300), cards(3, 800), cards(6, 1500)};
    const auto seven = cheapestCombination(t, 7);
    ASSERT_TRUE(seven);
    // Seven cards: 6 + 1 costs 1500 + 300 = 1800, less than 3 + 3 + 1 at 1900 or seven singles at
    // 2100.
    EXPECT_EQ(seven->total, 1800);
    EXPECT_EQ(combinationText(t, *seven), "6 cartons 15,00 + 1 carton 3,00");
    const auto fifteen = cheapestCombination(t, 15);
    ASSERT_TRUE(fifteen);
    // Fifteen cards: two packs of 6 plus one pack of 3 cost 3000 + 800 = 3800.
    EXPECT_EQ(combinationText(t, *fifteen), "2 \xC3\x97 6 cartons 15,00 + 3 cartons 8,00");
    // Switches to the US edition so that later tests do not run under the French one.
    setEdition(editionFor(EditionId::US));
}

// Each case gets its own fault: zero or too many cards on a line, a zero, negative or over-limit
// price, two lines with the same card count, or more lines than kMaxTariffLines.
TEST(Tariff, UnsoundTariffsAndQuantities) {
    struct Case {
        Tariff tariff;
        TariffFault fault;
    } cases[] = {
        {{cards(0, 300)}, TariffFault::NoQuantity},
        {{cards(10000, 300)}, TariffFault::NoQuantity},
        {{{1700, true, 300}}, TariffFault::NoQuantity},  // 10 200 cards
        {{cards(1, 0)}, TariffFault::NoPrice},
        {{cards(1, -5)}, TariffFault::NoPrice},
        {{cards(1, kMaxAmount + 1)}, TariffFault::NoPrice},
        {{cards(3, 800), cards(3, 700)}, TariffFault::Repeated},
        {Tariff(kMaxTariffLines + 1, cards(1, 1)), TariffFault::TooMany},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tariffFault(c.tariff), c.fault) << tariffField(c.tariff);
        // No unsound tariff yields a combination.
        EXPECT_FALSE(cheapestCombination(c.tariff, 3));
    }
    const Tariff sound = {cards(1, 300)};
    // Zero, negative and over-limit quantities give nothing; the limit itself is priced as that
    // many singles at 300.
    EXPECT_FALSE(cheapestCombination(sound, 0));
    EXPECT_FALSE(cheapestCombination(sound, -2));
    EXPECT_FALSE(cheapestCombination(sound, kMaxTariffQuantity + 1));
    EXPECT_EQ(cheapestCombination(sound, kMaxTariffQuantity)->total, Cents{300} * kMaxTariffQuantity);
}

TEST(Tariff, FieldReadsBackAndRefusesDamage) {
    const Tariff t = {cards(1, 300), cards(6, 1500), {1, true, 2500}};
    // Each line is written as a count, a letter, a colon and the price in cents, with commas
    // between lines.
    EXPECT_EQ(tariffField(t), "1c:300,6c:1500,1s:2500");
    EXPECT_EQ(tariffFromField(tariffField(t)), t);
    // A dash stands for the empty tariff.
    EXPECT_EQ(tariffFromField("-"), Tariff{});
    // Refused: blank text, missing parts, stray commas, a zero count, a negative price, a repeated
    // line and an over-large count.
    for (const char* bad :
         {"", "1c", "1x:300", "c:300", "1c:", "1c:300,", ",1c:300", "0c:300", "1c:-300", "1c:300,1c:400", "123456c:3"})
        EXPECT_FALSE(tariffFromField(bad)) << bad;
}

}  // namespace
}  // namespace qv
