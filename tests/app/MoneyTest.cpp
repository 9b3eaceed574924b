/*
 * Tests three uses of money amounts: reading what the organiser types, showing an amount in the
 * current edition's style, and the plain field form kept in files. readMoney returns a MoneyRead
 * holding a fault and an optional cents value, and each case checks that both agree. The edition
 * is global state changed by setEdition, so the fixture puts the US edition back after every test.
 * TypedAmounts also changes the C library's numeric locale and puts the earlier one back at its
 * end.
 */
#include "app/Money.h"

#include <gtest/gtest.h>

#include <clocale>

#include "app/Edition.h"

namespace qv {
namespace {

class MoneyTest : public ::testing::Test {
protected:
    // TearDown runs even when expectations failed, so a test that switched edition never leaves it
    // set for the tests after it.
    void TearDown() override { setEdition(editionFor(EditionId::US)); }
};

// What the organiser may type, and what is refused with which reason; the same whatever the C
// library's decimal separator (the suite also runs under a French locale).
TEST_F(MoneyTest, TypedAmounts) {
    // When a fault is expected, cents is 0 because the check below reads an absent value as 0.
    struct Case {
        const char* text;
        MoneyFault fault;
        Cents cents;
    } cases[] = {
        {"12", MoneyFault::None, 1200},
        {"12,5", MoneyFault::None, 1250},
        {"12.50", MoneyFault::None, 1250},
        {",5", MoneyFault::None, 50},
        {"12.", MoneyFault::None, 1200},
        {" 3,00 ", MoneyFault::None, 300},
        {"0", MoneyFault::None, 0},
        {"3 \xE2\x82\xAC", MoneyFault::None, 300},
        {"\xC2\xA3"
         "2.5",
         MoneyFault::None, 250},
        {"$1000000", MoneyFault::None, kMaxAmount},
        {"", MoneyFault::Blank, 0},
        {"  ", MoneyFault::Blank, 0},
        {"abc", MoneyFault::NotNumber, 0},
        {"1,2,3", MoneyFault::NotNumber, 0},
        {"1 2", MoneyFault::NotNumber, 0},
        {",", MoneyFault::NotNumber, 0},
        {"3e2", MoneyFault::NotNumber, 0},
        {"-3", MoneyFault::Negative, 0},
        {"2,505", MoneyFault::TooPrecise, 0},
        {"2,500", MoneyFault::None, 250},
        {"1000000,01", MoneyFault::TooLarge, 0},
        {"99999999999999999999999", MoneyFault::TooLarge, 0},
    };
    // The name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next setlocale call.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // If the French locale is not installed, setlocale returns null and leaves the locale
    // unchanged, so the cases simply run twice under "C".
    for (const char* locale : {"C", "fr_FR.UTF-8"}) {
        std::setlocale(LC_NUMERIC, locale);
        for (const Case& c : cases) {
            // Worked cases: "2,500" gives 250 because trailing zeros past two decimals are
            // accepted, while "2,505" is TooPrecise; "$1000000" is exactly kMaxAmount, and one
            // cent more ("1000000,01") is TooLarge.
            const MoneyRead r = readMoney(c.text);
            EXPECT_EQ(r.fault, c.fault) << c.text;
            EXPECT_EQ(r.cents.value_or(0), c.cents) << c.text;
            // A value is present exactly when there is no fault, so callers can test either one.
            EXPECT_EQ(r.cents.has_value(), c.fault == MoneyFault::None) << c.text;
        }
    }
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST_F(MoneyTest, ShownInTheEditionsWay) {
    struct Case {
        EditionId edition;
        Cents cents;
        const char* text;
        const char* withCurrency;
    } cases[] = {
        {EditionId::French, 1250, "12,50", "12,50 \xE2\x82\xAC"},
        {EditionId::French, 5, "0,05", "0,05 \xE2\x82\xAC"},
        {EditionId::UK, 1800, "18.00",
         "\xC2\xA3"
         "18.00"},
        {EditionId::US, -300, "-3.00", "-$3.00"},
        {EditionId::US, 0, "0.00", "$0.00"},
    };
    for (const Case& c : cases) {
        setEdition(editionFor(c.edition));
        EXPECT_EQ(moneyText(c.cents), c.text);
        EXPECT_EQ(moneyWithCurrency(c.cents), c.withCurrency);
        // Round trip through the shown text: non-negative amounts read back to the same cents,
        // while -300 shows as "-$3.00", which readMoney refuses as Negative, so value_or gives the
        // -1 the expectation asks for.
        EXPECT_EQ(readMoney(moneyWithCurrency(c.cents)).cents.value_or(-1), c.cents < 0 ? -1 : c.cents);
    }
}

TEST_F(MoneyTest, FileFields) {
    // The file field keeps negative amounts and the maximum, unlike typed text, and reads each one
    // back unchanged.
    for (Cents c : {Cents{0}, Cents{1250}, Cents{-300}, kMaxAmount}) EXPECT_EQ(centsFromField(centsField(c)), c);
    // Refused fields: empty, a lone sign, a comma decimal, an exponent, a leading '+', and a
    // 16-digit number.
    for (const char* bad : {"", "-", "12,5", "1e3", "+3", "1234567890123456"}) EXPECT_FALSE(centsFromField(bad)) << bad;
}

}  // namespace
}  // namespace qv
