#pragma once
// Small card builders for the draw tests.
#include <array>
#include <string>
#include <vector>

#include "draw/DrawEngine.h"

namespace qv::test {

// A 90-ball card text from its three rows of five numbers (each number goes into its own column).
inline std::string card90Rows(int cardNo, const std::array<std::array<int, 5>, 3>& rows) {
    std::array<int, 27> cells{};
    for (int r = 0; r < 3; ++r)
        for (int n : rows[static_cast<std::size_t>(r)]) {
            const int col = n < 10 ? 0 : (n == 90 ? 8 : n / 10);
            cells[static_cast<std::size_t>(col * 3 + r)] = n;
        }
    std::string t = std::to_string(cardNo);
    t.insert(0, 5 - t.size(), '0');
    for (int v : cells) t += "," + draw::twoDigits(v);
    return t;
}

// Rows 2 and 3 used by every card below unless said otherwise.
inline constexpr std::array<int, 5> kRow2 = {6, 17, 28, 39, 50};
inline constexpr std::array<int, 5> kRow3 = {9, 52, 63, 74, 85};

inline std::string card90(int cardNo, const std::array<int, 5>& row1) {
    return card90Rows(cardNo, {row1, kRow2, kRow3});
}

// A 75-ball card text from its 25 numbers column by column (the centre, index 12, is written "ZZ").
inline std::string card75(int cardNo, const std::array<int, 25>& numbers) {
    std::string t = std::to_string(cardNo);
    t.insert(0, 5 - t.size(), '0');
    for (std::size_t k = 0; k < 25; ++k) t += k == 12 ? std::string(",ZZ") : "," + draw::twoDigits(numbers[k]);
    return t;
}

// B 1-5, I 16-20, N 31-34 (centre free), G 46-50, O 61-65, each column top to bottom; shift adds to
// every number (at most 10) to make another card.
inline std::array<int, 25> numbers75(int shift = 0) {
    std::array<int, 25> n{};
    const int base[5] = {1, 16, 31, 46, 61};
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) {
            int v = base[c] + r + shift;
            if (c == 2 && r > 2) v -= 1;  // N: 31, 32, free, 33, 34
            n[static_cast<std::size_t>(c * 5 + r)] = c == 2 && r == 2 ? 0 : v;
        }
    return n;
}

// A pattern text with the given cells (1..25) black.
inline std::string patternText(const std::vector<int>& blackCells) {
    std::string s;
    for (int k = 1; k <= 25; ++k) {
        bool black = false;
        for (int b : blackCells) black = black || b == k;
        s += std::string(k > 1 ? "," : "") + (black ? "B" : "W");
    }
    return s;
}

}  // namespace qv::test
