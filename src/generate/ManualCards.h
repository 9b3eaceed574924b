#pragma once
// Rules of the cards typed in by hand: checks of one cell and of a whole card, the stored cell
// string, the card list line. Pure functions; the windows turn the verdicts into messages.
#include <optional>
#include <string>
#include <vector>

namespace qv::manual {

// The two kinds of cards: 3 x 9 (90-ball) and 5 x 5 under B I N G O (75-ball).
enum class Balls { B90, B75 };

int columnCount(Balls b);
int rowCount(Balls b);
int cellCount(Balls b);
// Position of the cell of column c and row r (both from 1) in the stored order: column by column,
// rows from the top within a column.
int cellIndex(Balls b, int column, int row);
// The free centre of a 75-ball card (column N, row 3) and its fixed content.
bool isCentre(Balls b, int column, int row);
inline constexpr const char* kCentre = "ZZ";

// The cells of a card in the stored order; cellCount(b) entries.
using Grid = std::vector<std::string>;

// Lowest and highest number of a column; a 90-ball column also accepts 0 (a blank position).
int columnLow(Balls b, int column);
int columnHigh(Balls b, int column);

// Checking a cell when the focus leaves it.
enum class CellVerdict { Empty, Accepted, NotNumber, OutOfRange };
struct CellCheck {
    CellVerdict verdict;
    std::string text;  // Accepted: the cell rewritten on two digits ("7" -> "07")
};
CellCheck checkCell(Balls b, int column, const std::string& text);

// Interface text numbers of the two lines shown for a value outside column c of a 90-ball card
// (caption text 530).
std::pair<int, int> rangeTexts90(int column);
// The fixed English lines of the 75-ball window for column c (1 = B .. 5 = O).
std::string rangeText75(int column);

// Checking a whole card, in this order: every cell filled, every cell a number of its column,
// (90-ball) five numbers in every row, no number twice. The column check of a 90-ball card (no
// column of three blanks) is separate: adding makes it, modifying does not.
enum class CardVerdict { Ok, EmptyCell, NotNumber, RowCount, Repeated, EmptyColumn };
CardVerdict checkCard(Balls b, const Grid& cells);
CardVerdict checkColumns90(const Grid& cells);

// Interface text numbers (caption 302) of a refused 90-ball card.
std::pair<int, int> cardTexts90(CardVerdict v);
// The fixed English text of a refused 75-ball card ("\r" between the lines).
std::string cardText75(CardVerdict v);

// The cells on two digits joined with commas (80 characters for 90-ball, 74 for 75-ball). Only
// for a card that passed checkCard.
std::string cellString(Balls b, const Grid& cells);
// Card number on five digits, a comma, the cell string.
std::string makeCardText(int cardNumber, const std::string& cellString);
// The cell part of a stored CardText (after the number and its comma); "" when there is none.
std::string cellPart(const std::string& cardText);
// The cells of a stored CardText, or nothing when it does not hold cellCount(b) two-character cells.
std::optional<Grid> splitCardText(Balls b, const std::string& cardText);

// True when one of the stored card texts holds the same cells.
bool holdsSameCells(const std::vector<std::string>& cardTexts, const std::string& cellString);

// A line of the card list: "00001  E  >  .01.00 ... .86.-.02 ... .-"; nothing for a card text
// that does not hold a card of this kind.
std::optional<std::string> listLine(Balls b, const std::string& cardText, const std::string& state);
// The card number at the start of a list line ("" when the line is shorter than five characters).
std::string lineCardNumber(const std::string& line);

// "E" <-> "B"; every other state stays.
std::string toggledState(const std::string& state);

// Left-aligned and padded with blanks (or cut) to exactly width characters, as "%-w.ws" does.
std::string padTo(const std::string& text, std::size_t width);
// The stub text of a 75-ball card: its first 17 characters and the rest, each padded to 17.
std::pair<std::string, std::string> splitStub(const std::string& stub);

// The example cards of the two entry windows.
Grid exampleCard(Balls b);

}  // namespace qv::manual
