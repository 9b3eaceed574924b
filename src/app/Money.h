#pragma once
// Amounts of money: whole hundredths of the edition's currency (cents, pence, centimes), never a
// floating-point number. Read and written the same way under every locale: the C library's decimal
// separator plays no part.
#include <cstdint>
#include <optional>
#include <string>

namespace qv {

using Cents = std::int64_t;

// The largest amount a price, a prize value or a typed amount may have: 1 000 000,00. Anything above
// is a typing slip (or a damaged file), not an evening's money.
inline constexpr Cents kMaxAmount = 100'000'000;

enum class MoneyFault {
    None,
    Blank,       // nothing typed
    NotNumber,   // letters, two separators, a sign in the middle
    Negative,    // "-3"
    TooPrecise,  // more than two decimals ("2,505")
    TooLarge,    // above kMaxAmount
};

struct MoneyRead {
    std::optional<Cents> cents;  // set when fault is None
    MoneyFault fault = MoneyFault::Blank;
};

// A typed amount: digits with at most one ',' or '.' and at most two decimals ("12", "12,5", "12.50",
// ",5", "12."), blanks around it ignored, an optional currency sign (€, £, $) before or after it.
MoneyRead readMoney(const std::string& text);

// The amount with two decimals and the edition's separator: "12,50" in French, "12.50" in English.
std::string moneyText(Cents cents);

// The amount with the edition's currency: "12,50 €", "£12.50", "$12.50".
std::string moneyWithCurrency(Cents cents);

// The edition's currency sign: "€", "£" or "$".
std::string currencySign();

// Hundredths as a plain integer text ("1250", "-300") for the program's own files, and back; nothing
// for anything but an optional '-' and 1 to 15 digits.
std::string centsField(Cents cents);
std::optional<Cents> centsFromField(const std::string& text);

}  // namespace qv
