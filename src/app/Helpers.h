#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/Pump.h"

namespace qv {

class Clock;

// Prefixes "0" until text is at least width characters long.
std::string AddLeadingZeros(const std::string& text, std::size_t width);

// File-name form: each of / \ : * ? " < > [ ] | becomes "-". The caller trims first.
std::string TraiteNomFic(const std::string& name);
// Series form: every "." becomes ",".
std::string TraiteNomFicSerie(const std::string& text);
// Results form: every ":" becomes "-", every "." is removed.
std::string TraiteNomFicResult(const std::string& text);

// Removes every ",".
std::string TraiteNom(const std::string& text);

// Number of positions at which piece occurs in text; overlapping matches count.
int Compte(const std::string& piece, const std::string& text);

// True when the trimmed text is not empty and the text as given is a whole number from 1 to 10000
// (leading blanks accepted, trailing ones not).
bool CtlVal(const std::string& text);

// True when the whole text is a decimal number: sign, digits, optional fraction and exponent.
bool IsNumeric(const std::string& text);

// Whole-number conversion as the interface does it: optional leading blanks, optional sign, digits,
// nothing after. Nothing when the text does not convert.
std::optional<long long> StrToIntOpt(const std::string& text);

std::string Trim(const std::string& text);

// What an entry box does with a key.
enum class KeyAction { Keep, Discard, NextControl };

constexpr char32_t kKeyEnter = 13;
constexpr char32_t kKeyTab = 9;
constexpr char32_t kKeyBackspace = 8;

// Range and series boxes: Enter moves on; every other key is kept (the reader refuses, never a key).
KeyAction VerNumRange(char32_t key);
// Quantity, price and cell boxes: Enter (and Tab when tabMoves) moves on; keeps digits . , % ' and
// backspace.
KeyAction VerNumNumber(char32_t key, bool tabMoves = false);

// Comma-text splitting: items separated by commas and blanks, double quotes quote.
std::vector<std::string> SplitCommaText(const std::string& text);

// The range-and-series selection of card numbers (the reader of CardSeries.h). cardNumbers is the
// list's content (five-digit numbers, in list order). Returns the positions to select, ascending, or
// nothing when the entry is empty or refused (the reader says why). A range whose bounds are equal
// selects that one card.
std::optional<std::vector<std::size_t>> SelectSeries(const std::string& from, const std::string& to,
                                                     const std::string& series,
                                                     const std::vector<std::string>& cardNumbers);

// Waits ms milliseconds on the clock's tick counter, pumping events and sleeping 1 ms meanwhile.
void Delay(int ms, Clock& clock, const PumpEvents& pumpEvents);

}  // namespace qv
