#pragma once
// The one reader of the card series that the organiser types in a window's "from", "to" and series
// boxes (distribution, reprint, preparation, out of play). Numbers and ranges ("12-20", either way
// round) are separated by ";", ".", "," or blanks; blanks around a dash are allowed. What it cannot
// read is refused as typed, with the part that is wrong: no character is dropped on the way.
#include <cstddef>
#include <string>
#include <vector>

namespace qv {

struct SeriesReading {
    enum class Status {
        Empty,    // the three boxes are empty: nothing is selected
        Read,     // ranges holds what was typed
        Refused,  // wrongPart cannot be read; problem says why (a text number)
    };
    Status status = Status::Empty;
    // Each number or range as its low and high card number (a single number has low == high), the
    // "from"-"to" range first.
    std::vector<std::pair<int, int>> ranges;
    std::string wrongPart;
    int problem = 0;

    // The refusal in the edition's language, naming the wrong part; empty unless Refused.
    std::string message() const;
};

// Card numbers run from 1 to this.
constexpr int kSeriesTop = 10000;

SeriesReading readSeries(const std::string& from, const std::string& to, const std::string& series);

// The positions of cardNumbers (five-digit numbers, in list order) that the reading names, ascending.
// A number listed twice is selected at its first place; numbers missing from the list are ignored.
std::vector<std::size_t> seriesPositions(const SeriesReading& reading, const std::vector<std::string>& cardNumbers);

// An example of the series help: what is typed and the cards it names.
struct SeriesExample {
    const char* typed;
    std::vector<int> cards;
};
// The examples that the help, the user guide and the tests share.
const std::vector<SeriesExample>& seriesExamples();

// The help of the series boxes: how a series is written and the examples with the cards each names.
std::string seriesHelpText();

// Above this many cards, a distribution, a reprint or a move asks first (No by default).
constexpr std::size_t kLargeSelection = 50;
// The question asked before writing or printing that many cards: the count, the first and the last.
std::string largeSelectionQuestion(const std::vector<std::string>& cards);

}  // namespace qv
