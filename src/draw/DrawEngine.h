#pragma once
// The draw engine of one session: the cards in play, the numbers drawn, the winner lists after every
// number and the multiple-winner redraw. One engine serves both the 90-ball window and the 75-ball
// window (numbers 1..75 under B I N G O, full card and up to two patterns).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Pump.h"

namespace qv {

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

class DrawEngine {
public:
    struct Hooks {
        RandomSource* random = nullptr;      // must be set for DrawNumber
        PumpEvents pumpEvents;               // once per card and once before the redraw test
        std::function<void(int)> display;    // the window's display step (AffichageLbRes)
        std::function<void(int)> showCount;  // count of drawn numbers, after each addition
    };

    // The cards are the card texts as stored (five-digit number, then the cells, comma-separated).
    DrawEngine(BallKind kind, std::vector<std::string> cardsInPlay, Hooks hooks,
               std::optional<Pattern> patternA = std::nullopt, std::optional<Pattern> patternB = std::nullopt);

    BallKind kind() const { return kind_; }
    int maxNumber() const { return kind_ == BallKind::Ninety ? 90 : 75; }

    // Random draw: reseeds, draws a number not yet drawn (none when all are drawn: the last number is
    // evaluated again), then evaluates it with the multiple-winner redraw.
    void DrawNumber();

    enum class PickResult { Accepted, AlreadyDrawn, OutOfRange };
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

    const std::vector<std::string>& LineNear() const { return lineNear_; }
    const std::vector<std::string>& LineComplete() const { return lineComplete_; }
    const std::vector<std::string>& TwoLinesNear() const { return twoNear_; }
    const std::vector<std::string>& TwoLinesComplete() const { return twoComplete_; }
    const std::vector<std::string>& FullCardNear() const { return fullNear_; }
    const std::vector<std::string>& FullCardComplete() const { return fullComplete_; }
    const std::vector<std::string>& AllCards() const { return allCards_; }
    const std::vector<std::string>& PatternAWinners() const { return patAWinners_; }
    const std::vector<std::string>& PatternBWinners() const { return patBWinners_; }
    const std::optional<Pattern>& PatternA() const { return patternA_; }
    const std::optional<Pattern>& PatternB() const { return patternB_; }

    bool isDrawn(int number) const;

private:
    static constexpr int kMaxCells = 27;
    struct Card {
        std::uint32_t marked = 0;                       // cells holding "VV"
        std::uint32_t blank = 0;                        // cells "00" (90 balls) or "ZZ" (75 balls)
        std::uint32_t present = 0;                      // cells that exist in the text
        std::array<std::uint16_t, kMaxCells> offset{};  // where each cell starts in the text
    };
    struct Hit {
        std::uint32_t card;
        std::uint32_t cells;  // cells whose text is the number
    };

    void parseCards();
    void addDrawn(int number);
    bool evaluate(int number);  // true when the number is withdrawn
    void classify90(const Card& c, std::uint32_t withS, const std::string& id);
    void classify75(const Card& c, std::uint32_t withS, const std::string& id);
    void markNumber(int number);
    void clearLists();

    BallKind kind_;
    std::vector<std::string> texts_;
    std::vector<Card> cards_;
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

    std::vector<std::string> lineNear_, lineComplete_, twoNear_, twoComplete_, fullNear_, fullComplete_;
    std::vector<std::string> allCards_, patAWinners_, patBWinners_;
};

}  // namespace draw
}  // namespace qv
