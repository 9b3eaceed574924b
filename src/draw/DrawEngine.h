#pragma once
// The draw engine of one session: the cards in play, the numbers drawn, the winner lists after every
// number and the multiple-winner redraw. One engine serves both the 90-ball window and the 75-ball
// window (numbers 1..75 under B I N G O, full card and up to two patterns).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/Pump.h"

namespace qv {

class Clock;
class RandomSource;

namespace draw {

enum class BallKind { Ninety, SeventyFive };

// A pattern played in a 75-ball session: its name and its text of 25 cells "B" / "W".
struct Pattern {
    std::string name;
    std::string cells;
};

// The cells of a pattern text that are "B", as a bit set over cells 0..24.
std::uint32_t patternMask(const std::string& cells);

// Letter of a 75-ball number: B 1..15, I 16..30, N 31..45, G 46..60, O 61..75; "" outside.
std::string RetourLettre(int n);

// Two-digit text of a number ("07").
std::string twoDigits(int n);

// A result list: card positions in the cards in play, read as card numbers (the first item of each
// card text). Item i is what the window's virtual list shows at row i.
class CardList {
public:
    explicit CardList(const std::vector<std::string>& ids) : ids_(&ids) {}
    std::size_t size() const { return pos_.size(); }
    bool empty() const { return pos_.empty(); }
    const std::string& operator[](std::size_t i) const { return (*ids_)[pos_[i]]; }
    const std::vector<std::uint32_t>& positions() const { return pos_; }
    // The card numbers, in list order.
    std::vector<std::string> ids() const;

private:
    friend class DrawEngine;
    const std::vector<std::string>* ids_;
    std::vector<std::uint32_t> pos_;
};

// How a draw window uses it: create it with the cards in play (and the patterns, 75 balls) and hooks
// that pump its events and run its display step; the draw button calls DrawNumber, a double-click
// on the flashboard PickNumber (AlreadyDrawn: text 461). After each accepted number the display
// step receives the number, and the lists, DrawnNumbers and LastLabel hold the new state. The
// window's closing calls SortiTirage (Results.h); a card click calls RechercheVal (CardLookup.h).
class DrawEngine {
public:
    struct Hooks {
        RandomSource* random = nullptr;      // without it DrawNumber does nothing
        PumpEvents pumpEvents;               // at most every kPumpIntervalMs, and once before the redraw test
        Clock* clock = nullptr;              // times the pumps; the steady clock when none is given
        std::function<void(int)> display;    // the window's display step (AffichageLbRes)
        std::function<void(int)> showCount;  // count of drawn numbers, after each addition
        // The multiple-winner redraw; off: every drawn number stands.
        bool redraw = true;
    };

    // The complete lists the multiple-winner redraw looks at (every one by default): a session
    // playing one stage of its programme counts only that stage's winners.
    enum RedrawList : unsigned { RedrawLine = 1, RedrawTwoLines = 2, RedrawFullCard = 4, RedrawAll = 7 };
    void setRedrawLists(unsigned lists) { redrawLists_ = lists; }
    unsigned redrawLists() const { return redrawLists_; }

    // The cards are the card texts as stored (five-digit number, then the cells, comma-separated).
    DrawEngine(BallKind kind, std::vector<std::string> cardsInPlay, Hooks hooks,
               std::optional<Pattern> patternA = std::nullopt, std::optional<Pattern> patternB = std::nullopt);
    DrawEngine(const DrawEngine&) = delete;
    DrawEngine& operator=(const DrawEngine&) = delete;

    // Longest stretch of an evaluation without letting the window process its events.
    static constexpr std::int64_t kPumpIntervalMs = 10;

    BallKind kind() const { return kind_; }
    int maxNumber() const { return kind_ == BallKind::Ninety ? 90 : 75; }

    // Random draw: reseeds, draws a number not yet drawn (none when all are drawn: the last number is
    // evaluated again), then evaluates it with the multiple-winner redraw.
    // False (and nothing done) when called while the engine is still busy with a number (from an
    // event processed during the evaluation or the display step).
    bool DrawNumber();

    enum class PickResult { Accepted, AlreadyDrawn, OutOfRange, Busy };
    // A number picked by hand on the flashboard; never withdrawn. AlreadyDrawn: the window shows
    // text 461 and nothing changes.
    PickResult PickNumber(int number);

    // Evaluation of the number just added (count = numbers drawn); see DrawNumber. Public so the
    // window can re-run a display after its own changes; normally called by DrawNumber/PickNumber.
    void ContTir(int number);

    // Removes a two-digit text from the drawn numbers if present.
    void RetirNum(const std::string& twoDigitText);

    // Session state.
    const std::vector<std::string>& CardsInPlay() const;  // texts with drawn numbers marked "VV"
    const std::vector<std::string>& DrawnNumbers() const { return drawn_; }
    int LastNumber() const { return lastNumber_; }
    // Text of the last-number label: two digits, or the letter and two digits for 75 balls.
    const std::string& LastLabel() const { return lastLabel_; }
    int RedrawCount() const { return redrawCount_; }
    bool PickInProgress() const { return pickInProgress_; }
    int PrevLineCount() const { return prevLine_; }
    int PrevTwoLinesCount() const { return prevTwoLines_; }
    int PrevFullCardCount() const { return prevFull_; }
    // Numbers withdrawn by the redraw since the session started (for the window's own use).
    int WithdrawalCount() const { return withdrawals_; }

    const CardList& LineNear() const { return lineNear_; }
    const CardList& LineComplete() const { return lineComplete_; }
    const CardList& TwoLinesNear() const { return twoNear_; }
    const CardList& TwoLinesComplete() const { return twoComplete_; }
    const CardList& FullCardNear() const { return fullNear_; }
    const CardList& FullCardComplete() const { return fullComplete_; }
    const std::vector<std::string>& AllCards() const { return allCards_; }
    const CardList& PatternAWinners() const { return patAWinners_; }
    const CardList& PatternBWinners() const { return patBWinners_; }
    const std::optional<Pattern>& PatternA() const { return patternA_; }
    const std::optional<Pattern>& PatternB() const { return patternB_; }

    bool isDrawn(int number) const;

private:
    static constexpr int kMaxCells = 27;
    struct Card {
        std::uint32_t blank = 0;  // 75 balls: the "ZZ" cells and the cells missing from the text
        std::uint32_t first = 0;  // where cell 0 starts in the text; cell k at first + 3k
        bool irregular = false;   // some cell is not two characters long: see offsets_
    };
    struct Hit {
        std::uint32_t card;
        std::uint32_t cells;  // cells whose text is the number
    };

    void parseCards();
    void addDrawn(int number);
    bool evaluate(int number);  // true when the number is withdrawn
    // The lists a card belongs in when the cells of m are marked (see the .cpp for the codes).
    std::uint8_t classOf(const Card& c, std::uint32_t m) const;
    // Rebuilds the result lists from each card's list code, in the order of the cards in play.
    void relist();
    std::int64_t tickMs() const;
    void pumpIfDue();
    std::size_t offsetOf(std::uint32_t card, int cell) const;
    // Marks the number on the cards holding it, without listing them.
    void markNumber(int number);
    void clearLists();

    BallKind kind_;
    // The card texts; the marks reach them when they are read (CardsInPlay), so that a number costs
    // no writes into thousands of strings.
    mutable std::vector<std::string> texts_;
    mutable std::vector<std::uint32_t> written_;  // marks already in each text
    mutable bool textsBehind_ = false;
    std::unordered_map<std::uint32_t, std::array<std::uint32_t, kMaxCells>> offsets_;
    std::vector<Card> cards_;
    // Each card's cells holding "VV" (or marked since, see texts_). Mutable: the texts are brought up to
    // date without the number being evaluated (see CardsInPlay).
    mutable std::vector<std::uint32_t> marked_;
    std::vector<std::uint8_t> settled_;  // each card's lists from its marks (during an evaluation, with the number)
    std::vector<std::uint32_t> slots_;   // room for every list to hold every card while relisting
    struct Undo {
        std::uint32_t card;
        std::uint32_t first;  // the cell the number marks
        std::uint8_t settled;
    };
    // The cards the number being evaluated marks, with their codes before it (room for all); the first
    // pending_ of them are marked while it is being evaluated and may still be withdrawn.
    std::vector<Undo> undo_;
    std::size_t pending_ = 0;
    std::int64_t lastPumpMs_ = 0;
    std::vector<std::string> ids_;            // first comma-separated item of each text
    std::vector<std::vector<Hit>> byNumber_;  // for each number, the cards holding it, in order
    Hooks hooks_;
    std::optional<Pattern> patternA_, patternB_;
    std::uint32_t maskA_ = 0, maskB_ = 0;

    std::vector<std::string> drawn_;
    std::uint64_t drawnBits_[2] = {0, 0};
    int lastNumber_ = 0;
    std::string lastLabel_;
    int redrawCount_ = 1;
    bool pickInProgress_ = false;
    int prevLine_ = 0, prevTwoLines_ = 0, prevFull_ = 0;
    int withdrawals_ = 0;
    unsigned redrawLists_ = RedrawAll;
    bool busy_ = false;
    struct Busy {
        explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
        ~Busy() { flag_ = false; }
        bool& flag_;
    };

    CardList lineNear_{ids_}, lineComplete_{ids_}, twoNear_{ids_}, twoComplete_{ids_}, fullNear_{ids_},
        fullComplete_{ids_}, patAWinners_{ids_}, patBWinners_{ids_};
    std::vector<std::string> allCards_;
};

}  // namespace draw
}  // namespace qv
