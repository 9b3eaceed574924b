#pragma once
// Random cards and strips of six for automatic games.
#include <array>
#include <string>

#include "generate/CardsMade.h"

namespace qv {

class RandomSource;

// Draws 90-ball cards, strips of six and 75-ball cards. Every card it returns is new to the run:
// a card (or a strip holding a card) whose numbers were already made is discarded and drawn again,
// and the numbers of each card returned are added to the cards already made.
//
// The random source is seeded once for the run by its owner; the generator never re-seeds it.
class CardGenerator {
public:
    CardGenerator(RandomSource& random, CardsMade& made) : random_(random), made_(made) {}

    // --- 90-ball cards ---
    // The six columns that keep two numbers: six distinct digits 1..9 in the order drawn.
    std::string ChaineExtSix();
    // The blank pattern: twelve row digits 1..3, each occurring four times. Digits 1-6 are the blank
    // rows of the two-number columns, 7-8, 9-10 and 11-12 the blank rows of the one-number columns.
    std::string ChaineExt();
    // The CardText of a new card: the number in five digits, ",", the 27 cells in column order.
    std::string LignLo(const std::string& cardNumber);

    // --- strips of six ---
    // Two distinct digits 2..8 in the order drawn.
    std::string ChaineDeux();
    // An order of the six cards: six distinct digits 1..6 in the order drawn.
    std::string ChaineSix();
    // Every number of column j's range once, in the order drawn, comma-separated.
    std::string ChRenvoiAlea(int j);
    // Swaps columns a and b (1..9) of the strip grid in all 18 rows.
    void PermutationC(int a, int b);
    // Replaces, from row 1 down, each cell of column j holding 1 by the next number of the list.
    void ModifValsC(int j, const std::string& numbers);
    // The 27 cells of card k (1..6) of the strip grid, column by column, comma-separated.
    std::string RenvoiChDef(int k) const;
    // The six cell texts of a new strip, in card-order position order.
    std::array<std::string, 6> CreaPlch();

    // The strip grid (rows 1..18, columns 1..9 stored from index 0), for inspection.
    using StripGrid = std::array<std::array<int, 9>, 18>;
    const StripGrid& grid() const { return grid_; }
    void setGrid(const StripGrid& g) { grid_ = g; }
    static const StripGrid& layoutTemplate();

    // --- 75-ball cards ---
    // The CardText of a new card: the number in five digits, ",", the 25 cells B1..B5, I1..O5 with
    // "ZZ" as the third cell of column N.
    std::string LignLoBB(const std::string& cardNumber);

private:
    // Draw is a callable (low, high) -> a uniform integer in [low, high): the source's uniform(), or
    // its engine inline when it has one, which draws the same numbers.
    template <class Draw>
    static void drawTwoNumberColumns(Draw& draw, char* digits);
    template <class Draw>
    static void drawBlankPattern(Draw& draw, char* digits);
    template <class Draw>
    std::string lignLo(Draw& draw, const std::string& cardNumber);
    template <class Draw>
    std::string lignLoBB(Draw& draw, const std::string& cardNumber);
    // Calls f with the fastest Draw for the source.
    template <class F>
    auto withDraw(F&& f);

    RandomSource& random_;
    CardsMade& made_;
    StripGrid grid_{};
};

// Column ranges [low, high) of 90-ball cards and strips (columns 1..9) and 75-ball cards (B..O as 1..5).
constexpr int columnLow90(int column) {
    return column == 1 ? 1 : 10 * (column - 1);
}
constexpr int columnHigh90(int column) {
    return column == 9 ? 91 : 10 * column;
}
constexpr int columnLow75(int column) {
    return 15 * (column - 1) + 1;
}
constexpr int columnHigh75(int column) {
    return 15 * column + 1;
}

}  // namespace qv
