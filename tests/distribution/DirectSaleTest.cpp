/*
 * Tests the direct-sale rules: how each key typed in the price box is handled, and how price and
 * quantity texts are normalised and checked. Prices must read the same under a French numeric
 * locale, and totals are computed beyond 64-bit range. SaleTest then sells cards in test-built
 * games: findCandidates picks cards in the state a sale kind wants, and sellCards writes holder,
 * state and optional lines. A write failure keeps the cards already sold. The last test checks how
 * checkNewBase judges a new player base name.
 */
#include "distribution/DirectSale.h"

#include <gtest/gtest.h>

#include <clocale>

#include "data/GameFile.h"
#include "data/IoError.h"
#include "distribution/PlayerBases.h"
#include "support/FailingFile.h"
#include "support/GameBuilder.h"

namespace qv {
namespace {

// A game spec with one state letter per card, manual or automatic.
test::GameSpec spec(std::vector<std::string> states, bool manual = false) {
    test::GameSpec s;
    s.states = std::move(states);
    s.manual = manual;
    return s;
}

using sale::PriceKey;

// Digits go in as typed. '.' and ',' both insert a comma unless the text already has one, and give
// "0," in an empty box. Other characters are discarded. Key code 8 is kept for the box to handle,
// and 13 moves to the next control.
TEST(PriceKeys, RulesOfThePriceBox) {
    struct Case {
        std::string text;
        char32_t key;
        PriceKey::Action action;
        std::string insert;
    } cases[] = {
        {"12", U'5', PriceKey::Action::Insert, "5"},   {"12", U'.', PriceKey::Action::Insert, ","},
        {"12", U',', PriceKey::Action::Insert, ","},   {"12,5", U',', PriceKey::Action::Discard, ""},
        {"12,5", U'.', PriceKey::Action::Discard, ""}, {"", U',', PriceKey::Action::Insert, "0,"},
        {"", U'.', PriceKey::Action::Insert, "0,"},    {"1", U'a', PriceKey::Action::Discard, ""},
        {"1", U'-', PriceKey::Action::Discard, ""},    {"1", 8, PriceKey::Action::Keep, ""},
        {"1", 13, PriceKey::Action::NextControl, ""},
    };
    for (const auto& c : cases) {
        const PriceKey k = sale::priceKey(c.text, c.key);
        EXPECT_EQ(k.action, c.action) << c.text << " + " << static_cast<int>(c.key);
        EXPECT_EQ(k.insert, c.insert) << c.text << " + " << static_cast<int>(c.key);
    }
}

// Normalising gives two decimals after a comma and accepts '.' as the separator. A third decimal
// rounds up at 5, so 2,005 gives 2,01. Blank text, letters, a lone comma or two commas are
// refused.
TEST(PriceText, NormalisedOnLeavingOrRefused) {
    struct Case {
        std::string in;
        std::optional<std::string> out;
    } cases[] = {{"12,5", "12,50"},   {"12.5", "12,50"},       {"0,00", "0,00"},  {"99999,99", "99999,99"},
                 {"3", "3,00"},       {",5", "0,50"},          {"2,005", "2,01"}, {"abc", std::nullopt},
                 {",", std::nullopt}, {"1,2,3", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(sale::normalisePrice(c.in), c.out) << c.in;
}

// A French PC's C library writes decimals with ','; the program reads and writes prices the same way
// under every locale.
TEST(PriceText, SameUnderAFrenchNumericLocale) {
    // Saves the current numeric locale so it can be restored at the end.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // Two spellings of the French UTF-8 locale name are tried; the test is skipped when neither
    // exists.
    if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.utf8"))
        GTEST_SKIP() << "no French locale on this system (scripts/deps generates it)";
    EXPECT_EQ(sale::normalisePrice("2,50"), "2,50");
    EXPECT_EQ(sale::normalisePrice("2.50"), "2,50");
    EXPECT_EQ(sale::parseCents("0,05"), 5);
    // 250 cents times 20 is 5000 cents, shown as 50,00.
    EXPECT_EQ(sale::computeTotal("2,50", 20).amount, "50,00");
    EXPECT_EQ(sale::checkQuantity("2,6").shown, "3");
    // Restores the saved locale so later tests do not run under the French one.
    std::setlocale(LC_NUMERIC, before.c_str());
}

// Blank and zero texts are told apart, and leading zeros are dropped. A decimal quantity is
// rounded, so 2,6 shows 3. Any other character makes the text not a number.
TEST(Quantity, Checks) {
    struct Case {
        std::string text;
        sale::QuantityCheck check;
        std::string shown;
    } cases[] = {{"", sale::QuantityCheck::Blank, ""},        {"  ", sale::QuantityCheck::Blank, ""},
                 {"0", sale::QuantityCheck::Zero, ""},        {"00", sale::QuantityCheck::Zero, ""},
                 {"4", sale::QuantityCheck::Ok, "4"},         {"0012", sale::QuantityCheck::Ok, "12"},
                 {"2,6", sale::QuantityCheck::Ok, "3"},       {"%", sale::QuantityCheck::NotNumber, ""},
                 {"1'2", sale::QuantityCheck::NotNumber, ""}, {"1.2.", sale::QuantityCheck::NotNumber, ""}};
    for (const auto& c : cases) {
        const auto q = sale::checkQuantity(c.text);
        EXPECT_EQ(q.check, c.check) << c.text;
        EXPECT_EQ(q.shown, c.shown) << c.text;
    }
}

// 99999,99 × 9999 is 9999999 × 9999 = 99989990001 cents, shown as 999899900,01. A blank, zero or
// unreadable price gives its own check and no amount.
TEST(Total, PriceTimesQuantity) {
    struct Case {
        std::string price;
        long long quantity;
        sale::TotalCheck check;
        std::string amount;
    } cases[] = {{"2,50", 4, sale::TotalCheck::Ok, "10,00"},
                 {"12,5", 2, sale::TotalCheck::Ok, "25,00"},
                 {"0,10", 3, sale::TotalCheck::Ok, "0,30"},
                 {"99999,99", 9999, sale::TotalCheck::Ok, "999899900,01"},
                 {"", 4, sale::TotalCheck::BlankPrice, ""},
                 {"0,00", 4, sale::TotalCheck::ZeroPrice, ""},
                 {"abc", 4, sale::TotalCheck::BadPrice, ""},
                 // The largest price the box accepts times the largest quantity: beyond 64 bits.
                 {"666666666666,60", 666665, sale::TotalCheck::Ok, "444443333333288889,00"},
                 {"1000000000000", 1000000000, sale::TotalCheck::Ok, "1000000000000000000000,00"}};
    for (const auto& c : cases) {
        const auto t = sale::computeTotal(c.price, c.quantity);
        EXPECT_EQ(t.check, c.check) << c.price;
        EXPECT_EQ(t.amount, c.amount) << c.price;
    }
}

class SaleTest : public ::testing::Test {
protected:
    // Opens the game for update and asks for quantity candidates in the state the kind wants. It
    // sells them only when enough were found; with too few it returns empty and writes nothing.
    std::vector<std::string> sell(const std::string& path, const std::string& kind, std::size_t quantity,
                                  const sale::SaleFields& fields) {
        GameFile game = GameFile::openForUpdate(path);
        auto cards = sale::findCandidates(game, sale::wantedState(kind), quantity);
        if (cards.size() < quantity) return {};
        auto sold = sale::sellCards(game, cards, fields);
        game.close();
        return sold;
    }
    test::TempDir dir;
};

TEST_F(SaleTest, FirstCandidatesByKind) {
    // Automatic: cards 1-4 printed, 5 onwards only generated.
    const std::string a = dir.file("a.dat");
    // Kind A picks the first D cards, so the sale starts at card 00005.
    test::writeGame(a, spec({"E", "E", "E", "E", "D", "D", "D", "D"}));
    EXPECT_EQ(sell(a, "A", 3, {}), (std::vector<std::string>{"00005", "00006", "00007"}));
    // Manual: card 2 blocked, card 3 in play.
    const std::string m = dir.file("m.dat");
    // Kind M takes E cards in order, passing over the blocked B card and the held J card.
    test::writeGame(m, spec({"E", "B", "J", "E", "E"}, true));
    EXPECT_EQ(sell(m, "M", 2, {}), (std::vector<std::string>{"00001", "00004"}));
    // Too few: nothing is sold.
    const auto before = test::readBytes(m);
    // Only card 5 is still E after the first sale, so two cannot be found and the file stays
    // byte-identical.
    EXPECT_TRUE(sell(m, "M", 2, {}).empty());
    EXPECT_EQ(test::readBytes(m), before);
}

TEST_F(SaleTest, FieldsWrittenBySale) {
    // A 20-letter surname, which is cut to 15 when written.
    const HolderDetails buyer{std::string(20, 'S'), "Ann", "", "", "", "", ""};
    struct Case {
        bool manual, withLines;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    // Covers all four mixes of manual or automatic game, with or without card lines.
    for (const auto& c : cases) {
        const std::string p = dir.file("g.dat");
        test::writeGame(p, spec({c.manual ? "E" : "D"}, c.manual));
        // An earlier CardInfo1 value shows whether the sale keeps or replaces the lines.
        test::changeRecord(p, 1, [](CardRecord& r) { r.CardInfo1 = padInfo("old line"); });
        CardRecord expected = test::readRecord(p, 1);
        // The date text is longer than its field; the fifth field is set only for automatic games.
        sale::SaleFields f{buyer, c.withLines, "Loto 12 déc.", "", !c.manual, "12/12/2026 20:41:13 and more"};
        EXPECT_EQ(sell(p, c.manual ? "M" : "A", 1, f).size(), 1u);
        expected.State = "J";
        expected.setHolder({std::string(15, 'S'), "Ann", "", "", "", "", ""});
        // With lines, CardInfo1 gets the event text padded with spaces and CardInfo2 becomes all
        // spaces; without lines, both stay as they were.
        if (c.withLines) {
            expected.CardInfo1 = "Loto 12 déc." + std::string(58, ' ');
            expected.CardInfo2 = std::string(70, ' ');
        }
        // Only automatic games get the date text, cut to its first 20 characters.
        if (!c.manual) expected.DateText = "12/12/2026 20:41:13 ";
        EXPECT_EQ(test::readRecord(p, 1), expected) << c.manual << c.withLines;
    }
}

TEST_F(SaleTest, WriteFailureKeepsCardsSoldBefore) {
    const std::string p = dir.file("g.dat");
    test::writeGame(p, 4, "D");
    // The write budget lets the first card's record through and fails during a later one.
    GameFile game = GameFile::openForUpdate(p, test::failAfterBytes(507 + 300));
    const auto cards = sale::findCandidates(game, "D", 3);
    EXPECT_THROW(sale::sellCards(game, cards, {}), IoError);
    // Card 1 stays sold, card 3 keeps D, and the file still holds 5 records.
    EXPECT_EQ(test::readRecord(p, 1).State, "J");
    EXPECT_EQ(test::readRecord(p, 3).State, "D");
    EXPECT_EQ(test::readRecords(p).size(), 5u);
}

TEST(NewPlayerBase, Checks) {
    test::TempDir dir;
    test::writeBytes(dir.file("Club-2024.dat"), {});
    struct Case {
        std::string folder, name;
        playerbases::NewBaseCheck check;
        std::string fileName;
    } cases[] = {
        {dir.path(), "", playerbases::NewBaseCheck::EmptyName, ""},
        {dir.path(), "   ", playerbases::NewBaseCheck::EmptyClean, ""},
        {dir.path(), "Club/2024", playerbases::NewBaseCheck::Exists, "Club-2024.dat"},
        {dir.path(), " a:b*c?\"<>[]| ", playerbases::NewBaseCheck::Ok, "a-b-c-------.dat"},
        {dir.file("none"), "Club", playerbases::NewBaseCheck::NoFolder, "Club.dat"},
    };
    // A blank name and a name that is blank after cleaning give different checks. A cleaned name
    // matching an existing file is Exists, and forbidden characters become dashes. A missing
    // folder is NoFolder. Exists, Ok and NoFolder still fill in the file name.
    for (const auto& c : cases) {
        std::string fileName;
        EXPECT_EQ(playerbases::checkNewBase(c.folder, c.name, fileName), c.check) << c.name;
        EXPECT_EQ(fileName, c.fileName) << c.name;
    }
}

}  // namespace
}  // namespace qv
