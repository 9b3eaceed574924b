/*
 * Checks and formats cards typed by hand, for 90-ball cards (9 columns by 3 rows) and 75-ball
 * cards (5 by 5 with a free centre). Cells are always held column by column, cellIndex gives each
 * one's position, and each column has an inclusive number range. checkCell judges one typed cell
 * as the focus leaves it. checkCard, and for 90-ball cards checkColumns90, judge the whole grid;
 * cardTexts90, rangeTexts90 and the 75-ball texts turn verdicts into messages. Cards are stored as
 * "nnnnn," and two-character cells, which splitCardText and listLine read back for display.
 */
#include "generate/ManualCards.h"

#include <set>

#include "app/Helpers.h"

namespace qv::manual {

int columnCount(Balls b) {
    return b == Balls::B90 ? 9 : 5;
}

int rowCount(Balls b) {
    return b == Balls::B90 ? 3 : 5;
}

int cellCount(Balls b) {
    return columnCount(b) * rowCount(b);
}

// Column-major: a 90-ball card's column 2, row 3 is index 1 * 3 + 2 = 5.
int cellIndex(Balls b, int column, int row) {
    return (column - 1) * rowCount(b) + (row - 1);
}

bool isCentre(Balls b, int column, int row) {
    return b == Balls::B75 && column == 3 && row == 3;
}

// Ranges are inclusive: 90-ball column 1 runs 1..9, column 2 runs 10..19 and column 9 runs 80..90;
// 75-ball column 1 runs 1..15 and column 5 runs 61..75.
int columnLow(Balls b, int column) {
    if (b == Balls::B75) return (column - 1) * 15 + 1;
    return column == 1 ? 1 : (column - 1) * 10;
}

int columnHigh(Balls b, int column) {
    if (b == Balls::B75) return column * 15;
    return column == 9 ? 90 : (column - 1) * 10 + 9;
}

namespace {

bool inColumn(Balls b, int column, long long v) {
    // On a 90-ball card 0 is the blank, allowed in every column.
    if (b == Balls::B90 && v == 0) return true;
    return v >= columnLow(b, column) && v <= columnHigh(b, column);
}

std::string twoDigits(long long v) {
    return AddLeadingZeros(std::to_string(v), 2);
}

// The column of the cell at index i of the stored order.
int columnOf(Balls b, int i) {
    return i / rowCount(b) + 1;
}

bool isCentreIndex(Balls b, int i) {
    return b == Balls::B75 && i == cellIndex(b, 3, 3);
}

// Number of UTF-8 characters and the byte offset of character n.
std::size_t charCount(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// When s has no more than chars characters, this returns s.size(), so callers cut nothing.
std::size_t byteOffset(const std::string& s, std::size_t chars) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (seen == chars) return i;
            ++seen;
        }
    }
    return s.size();
}

}  // namespace

CellCheck checkCell(Balls b, int column, const std::string& text) {
    if (text.empty()) return {CellVerdict::Empty, {}};
    auto v = StrToIntOpt(text);
    if (!v) return {CellVerdict::NotNumber, {}};
    if (!inColumn(b, column, *v)) return {CellVerdict::OutOfRange, {}};
    // The accepted value comes back as two digits, so a typed "7" or "007" is stored as "07".
    return {CellVerdict::Accepted, twoDigits(*v)};
}

std::pair<int, int> rangeTexts90(int column) {
    // Column 1, or any lower number, gives the first pair; column c from 2 on gives 531 + 2(c - 2)
    // and the next number, so column 3 gives {533, 534}.
    if (column <= 1) return {528, 529};
    return {531 + 2 * (column - 2), 532 + 2 * (column - 2)};
}

std::string rangeText75(int column) {
    static const char* ordinals[] = {"first", "second", "third", "fourth", "fifth"};
    // A column outside 1..5 gives an empty text; "\r" separates the two lines of the message.
    if (column < 1 || column > 5) return {};
    return std::string("Check entered numbers in the ") + ordinals[column - 1] +
           " column.\rPlease enter a value from " + std::to_string(columnLow(Balls::B75, column)) + " to " +
           std::to_string(columnHigh(Balls::B75, column)) + ".";
}

CardVerdict checkCard(Balls b, const Grid& cells) {
    const int n = cellCount(b);
    // A grid of the wrong size is reported as an empty cell. The 75-ball centre is never read, so
    // any text there is allowed.
    if (static_cast<int>(cells.size()) != n) return CardVerdict::EmptyCell;
    for (int i = 0; i < n; ++i)
        if (!isCentreIndex(b, i) && cells[i].empty()) return CardVerdict::EmptyCell;
    std::vector<long long> values(n, 0);
    for (int i = 0; i < n; ++i) {
        if (isCentreIndex(b, i)) continue;
        auto v = StrToIntOpt(cells[i]);
        // A value outside its column is refused here too: the cell check runs only when the focus
        // leaves a cell, and a card must never be stored with a number in the wrong column.
        if (!v || !inColumn(b, columnOf(b, i), *v)) return CardVerdict::NotNumber;
        values[i] = *v;
    }
    if (b == Balls::B90) {
        // Each 90-ball row must hold exactly four blanks, leaving five numbers per row.
        for (int r = 1; r <= 3; ++r) {
            int blanks = 0;
            for (int c = 1; c <= 9; ++c)
                if (values[cellIndex(b, c, r)] == 0) ++blanks;
            if (blanks != 4) return CardVerdict::RowCount;
        }
    }
    std::set<long long> seen;
    for (int i = 0; i < n; ++i) {
        // Blanks and the centre are left out of the duplicate check, so several "00" cells are
        // allowed.
        if (isCentreIndex(b, i) || values[i] == 0) continue;
        if (!seen.insert(values[i]).second) return CardVerdict::Repeated;
    }
    return CardVerdict::Ok;
}

CardVerdict checkColumns90(const Grid& cells) {
    for (int c = 1; c <= 9; ++c) {
        bool allBlank = true;
        for (int r = 1; r <= 3; ++r) {
            // A cell that is not a number counts as not blank. at() throws when the grid holds
            // fewer than 27 cells.
            auto v = StrToIntOpt(cells.at(cellIndex(Balls::B90, c, r)));
            if (!v || *v != 0) allBlank = false;
        }
        if (allBlank) return CardVerdict::EmptyColumn;
    }
    return CardVerdict::Ok;
}

std::pair<int, int> cardTexts90(CardVerdict v) {
    switch (v) {
        case CardVerdict::EmptyCell:
            return {502, 503};
        case CardVerdict::NotNumber:
            return {504, 505};
        case CardVerdict::RowCount:
            return {508, 509};
        case CardVerdict::Repeated:
            return {510, 511};
        case CardVerdict::EmptyColumn:
            return {500, 501};
        // Ok has no message and gives {0, 0}.
        case CardVerdict::Ok:
            break;
    }
    return {0, 0};
}

std::string cardText75(CardVerdict v) {
    switch (v) {
        case CardVerdict::EmptyCell:
        case CardVerdict::NotNumber:
            return "Check the entered values.\rEach cell must contain a numbered value before validation.";
        case CardVerdict::Repeated:
            return "Check the entered values.\rThere is a duplicate entry. Except number 00 (blank spaces), duplicate "
                   "numbers are not allowed";
        // RowCount and EmptyColumn, which only 90-ball cards produce, and Ok give an empty text.
        default:
            return {};
    }
}

std::string cellString(Balls b, const Grid& cells) {
    std::string out;
    for (int i = 0; i < cellCount(b); ++i) {
        if (i) out += ',';
        if (isCentreIndex(b, i)) {
            out += kCentre;
            continue;
        }
        // Numbers are written as two digits; any other text is kept as typed, and the centre is
        // always kCentre.
        auto v = StrToIntOpt(cells.at(i));
        out += v ? twoDigits(*v) : cells.at(i);
    }
    return out;
}

std::string makeCardText(int cardNumber, const std::string& cells) {
    return AddLeadingZeros(std::to_string(cardNumber), 5) + "," + cells;
}

std::string cellPart(const std::string& cardText) {
    // This drops the five-digit number and its comma; a text of six characters or fewer gives no
    // cells.
    return cardText.size() > 6 ? cardText.substr(6) : std::string();
}

std::optional<Grid> splitCardText(Balls b, const std::string& cardText) {
    const int n = cellCount(b);
    // The length must be exactly six plus three per cell less the last comma: 86 for 90-ball and
    // 80 for 75-ball. Cell contents are not checked.
    if (cardText.size() != 6 + static_cast<std::size_t>(n) * 3 - 1 || cardText[5] != ',') return std::nullopt;
    Grid cells;
    for (int i = 0; i < n; ++i) {
        const std::size_t at = 6 + static_cast<std::size_t>(i) * 3;
        if (i + 1 < n && cardText[at + 2] != ',') return std::nullopt;
        cells.push_back(cardText.substr(at, 2));
    }
    return cells;
}

bool holdsSameCells(const std::vector<std::string>& cardTexts, const std::string& cells) {
    for (const auto& t : cardTexts)
        if (cellPart(t) == cells) return true;
    return false;
}

std::optional<std::string> listLine(Balls b, const std::string& cardText, const std::string& state) {
    auto cells = splitCardText(b, cardText);
    if (!cells) return std::nullopt;
    // The line shows the number, the state and then the card row by row, each row ending in ".-",
    // for example ".14.27.34.55.67.-".
    std::string line = cardText.substr(0, 5) + "  " + state + "  >  ";
    for (int r = 1; r <= rowCount(b); ++r) {
        for (int c = 1; c <= columnCount(b); ++c) line += "." + (*cells)[cellIndex(b, c, r)];
        line += ".-";
    }
    return line;
}

std::string lineCardNumber(const std::string& line) {
    if (line.size() < 5) return {};
    return Trim(line.substr(0, 5));
}

std::string toggledState(const std::string& state) {
    // Only "E" and "B" swap with each other; any other state is returned unchanged.
    if (state == "E") return "B";
    if (state == "B") return "E";
    return state;
}

std::string padTo(const std::string& text, std::size_t width) {
    // The width counts UTF-8 characters, not bytes: longer text is cut at the width and shorter
    // text is padded with spaces.
    std::string out = text.substr(0, byteOffset(text, width));
    out.append(width - charCount(out), ' ');
    return out;
}

std::pair<std::string, std::string> splitStub(const std::string& stub) {
    // The stub is split into two fields of 17 characters each; anything past the 34th character is
    // dropped.
    const std::size_t cut = byteOffset(stub, 17);
    return {padTo(stub.substr(0, cut), 17), padTo(stub.substr(cut), 17)};
}

Grid exampleCard(Balls b) {
    if (b == Balls::B90) {
        // The rows are written here as they read on the card and stored column by column through
        // cellIndex. Each row holds four "00" blanks, so the card passes checkCard.
        const char* rows[3][9] = {{"01", "00", "00", "36", "00", "55", "67", "00", "86"},
                                  {"02", "00", "20", "00", "40", "00", "65", "78", "00"},
                                  {"00", "17", "00", "30", "48", "57", "00", "76", "00"}};
        Grid g(27);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 9; ++c) g[cellIndex(b, c, r)] = rows[r - 1][c - 1];
        return g;
    }
    const char* rows[5][5] = {{"14", "27", "34", "55", "67"},
                              {"03", "19", "32", "46", "75"},
                              {"11", "20", "ZZ", "58", "66"},
                              {"08", "16", "43", "54", "68"},
                              {"05", "28", "44", "50", "70"}};
    Grid g(25);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) g[cellIndex(b, c, r)] = rows[r - 1][c - 1];
    return g;
}

}  // namespace qv::manual
