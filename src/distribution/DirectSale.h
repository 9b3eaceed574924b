#pragma once
// The rules of the direct sale window: the quantity and price boxes, the total, and the sale itself
// (which cards are sold and which fields a sale writes).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Pump.h"
#include "data/CardRecord.h"

namespace qv {

class GameFile;

namespace sale {

// State a card must be in to be sold: "E" in a manual game ("M"), "D" otherwise.
std::string wantedState(const std::string& gameKind);

// What the price box does with a typed character.
struct PriceKey {
    enum class Action { Insert, Discard, NextControl, Keep } action = Action::Discard;
    std::string insert;  // the text to insert for Insert
};
// text is the box's text without the part the key replaces. Digits go in; "." and "," give ","; a
// second "," is refused; a "," into an empty box gives "0,"; Backspace is kept; Enter moves on.
PriceKey priceKey(const std::string& text, char32_t key);

// A decimal text with "," or "." as separator ("12", "12,5", ",5", "12."), optional sign. Nothing when
// it is not such a number.
std::optional<double> parseDecimal(const std::string& text);

// An amount in hundredths, rounded half away from zero; nothing when text is not a decimal number or
// lies outside what a price can be.
std::optional<std::int64_t> parseCents(const std::string& text);

// Hundredths as text with two decimals and a decimal comma: 1050 -> "10,50".
std::string formatCents(std::int64_t cents);

// The price box on leaving it: the price with two decimals, or nothing when it is not a number.
std::optional<std::string> normalisePrice(const std::string& text);

// The quantity box.
enum class QuantityCheck { Blank, Zero, NotNumber, Ok };
struct Quantity {
    QuantityCheck check = QuantityCheck::Blank;
    long long value = 0;  // rounded to a whole number
    std::string shown;    // what the box shows for Ok
};
Quantity checkQuantity(const std::string& text);

// The total for a unit price text and a quantity.
enum class TotalCheck { BlankPrice, ZeroPrice, BadPrice, Ok };
struct Total {
    TotalCheck check = TotalCheck::BlankPrice;
    std::string amount;  // "10,00" for Ok
};
Total computeTotal(const std::string& priceText, long long quantity);

// What one sale writes into each card.
struct SaleFields {
    HolderDetails buyer;
    bool withLines = false;  // InfCompA "O": the two lines go into CardInfo1 / CardInfo2, padded to 70
    std::string line1, line2;
    bool automaticGame = true;  // the sale date-time goes into DateText (at most 20 characters)
    std::string dateTime;
};

// The first quantity cards in the wanted state, by increasing card number (record n holding RecordNo
// n). Fewer than quantity when the game does not hold that many.
std::vector<std::string> findCandidates(GameFile& game, const std::string& state, std::size_t quantity);

// Sells the cards: State "J", the buyer's fields, the lines and the date as SaleFields says; nothing
// else changes. Returns the card numbers written. Throws IoError when a record cannot be read or
// written; the cards written before stay sold. With `before`, each card's record as it was before the
// sale is added to it just before the card is written.
std::vector<std::string> sellCards(GameFile& game, const std::vector<std::string>& cards, const SaleFields& fields,
                                   const PumpEvents& pumpEvents = {}, std::vector<CardRecord>* before = nullptr);

// Card numbers as a short text for the desk: runs of consecutive numbers joined ("00005-00007, 00012").
std::string cardListText(const std::vector<std::string>& cards);

}  // namespace sale
}  // namespace qv
