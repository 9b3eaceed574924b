#pragma once
// The cards already made during one creation run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

namespace qv {

// Identifies a card by the numbers it holds: bit n for number n (1..99), bit 127 for the free
// centre square "ZZ". Blank cells ("00") carry no bit. Within one kind of card (every 90-ball card
// has twelve blanks, every 75-ball card one free square) two cards have the same key exactly when
// their sorted cell lists are equal, that is when they hold the same numbers.
struct CardKey {
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;

    void addNumber(int n) {
        if (n <= 0 || n > 99) return;
        if (n < 64)
            lo |= std::uint64_t{1} << n;
        else
            hi |= std::uint64_t{1} << (n - 64);
    }
    void addFreeSquare() { hi |= std::uint64_t{1} << 63; }
    bool operator==(const CardKey&) const = default;
};

struct CardKeyHash {
    std::size_t operator()(const CardKey& k) const noexcept {
        std::uint64_t x = k.lo * 0x9E3779B97F4A7C15ULL ^ (k.hi + 0x7F4A7C159E3779B9ULL + (k.lo << 6) + (k.lo >> 2));
        x ^= x >> 31;
        x *= 0xBF58476D1CE4E5B9ULL;
        x ^= x >> 29;
        return static_cast<std::size_t>(x);
    }
};

// The key of a comma-separated cell text (two-character cells: a number, "00" or "ZZ"). A cell of
// more than two characters carries no bit, whatever its digits.
CardKey cardKeyOfCells(std::string_view cellText);

// The sorted cell list of a cell text: its cells sorted as texts and joined with commas.
std::string sortedCellList(std::string_view cellText);

// The set of cards made so far in a run. Looking a card up costs the same however many cards the
// run already holds.
class CardsMade {
public:
    void reserve(std::size_t n) { keys_.reserve(n); }
    bool contains(const CardKey& k) const { return keys_.count(k) != 0; }
    void add(const CardKey& k) { keys_.insert(k); }
    // Adds k when it is new; false (and nothing added) when it was made already. One lookup.
    bool addIfNew(const CardKey& k) { return keys_.insert(k).second; }
    std::size_t size() const { return keys_.size(); }
    void clear() { keys_.clear(); }

private:
    std::unordered_set<CardKey, CardKeyHash> keys_;
};

}  // namespace qv
