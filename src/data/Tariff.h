#pragma once
// A game's tariff: lines of "so many cards (or strips of six) for so much", and the cheapest way to
// make up a quantity of cards from them ("7 cards = 6 for 15,00 + 1 for 3,00 = 18,00").
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/Money.h"

namespace qv {

inline constexpr int kMaxTariffQuantity = 9999;  // as many cards as the quantity box takes
inline constexpr std::size_t kMaxTariffLines = 20;

struct TariffLine {
    int quantity = 1;     // how many cards, or strips when strips is set
    bool strips = false;  // a strip (book) of six cards
    Cents price = 0;

    int cards() const { return strips ? quantity * 6 : quantity; }
    bool operator==(const TariffLine&) const = default;
};

using Tariff = std::vector<TariffLine>;

enum class TariffFault { None, NoQuantity, NoPrice, TooMany, Repeated };
// What is wrong with a tariff: a line without a quantity (0, or above kMaxTariffQuantity cards), a line
// without a price (0 or above kMaxAmount), more than kMaxTariffLines lines, the same quantity twice.
TariffFault tariffFault(const Tariff& tariff);

// One line of a combination: the line's index in the tariff and how many times it is taken.
struct TariffUse {
    std::size_t line = 0;
    int times = 0;
    bool operator==(const TariffUse&) const = default;
};

struct Combination {
    std::vector<TariffUse> uses;  // in the tariff's order of the larger lines first
    Cents total = 0;
};

// The cheapest combination of lines (each taken any number of times) that makes exactly `cards`
// cards; among equally cheap ones, the one with the fewest lines taken. Nothing when no combination
// makes that number, the quantity is out of range or the tariff is not sound.
std::optional<Combination> cheapestCombination(const Tariff& tariff, int cards);

// "6 cards 15,00 + 1 card 3,00" (quantities times, as "2 × 6 cards 15,00", when a line is taken more
// than once), in the edition's words and money.
std::string combinationText(const Tariff& tariff, const Combination& combination);

// "6 cards" / "1 strip", in the edition's words.
std::string tariffLineName(const TariffLine& line);

// The tariff as one field of the program's own files ("1c:300,6c:1500,1s:2500"), and back; nothing
// for a field that is not such a list or a tariff that is not sound. "-" is the empty tariff.
std::string tariffField(const Tariff& tariff);
std::optional<Tariff> tariffFromField(const std::string& field);

}  // namespace qv
