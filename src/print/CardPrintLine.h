#pragma once
// What a card layout needs of one card: the seven pieces of its record, in print order.
#include <optional>
#include <string>
#include <vector>

namespace qv {
struct CardRecord;
class GameFile;
}  // namespace qv

namespace qv::print {

struct CardPrintLine {
    std::string cardText;      // five-digit number, then the cells, comma-separated
    std::string state;         // one letter
    std::string presentation;  // "C" with stub, "N" without, "S" generated and never issued
    std::string cardLine1;     // organiser's texts, as stored (space-padded)
    std::string cardLine2;
    std::string stubLine1;
    std::string stubLine2;

    // The pieces joined in order, as one text.
    std::string joined() const;
    bool hasStub() const { return presentation == "C"; }
    // The card number as printed: the first piece of the card text, unchanged.
    std::string number() const;
    // The cells after the number, split at the commas (27 for a 90-ball card, 25 for a 75-ball one;
    // whatever a damaged text holds otherwise).
    std::vector<std::string> cells() const;
    // The free text of a 75-ball card: the two stub lines one after the other.
    std::string freeText() const { return stubLine1 + stubLine2; }
};

// The print line of a record, only when the record holds the wanted card: the first five characters of
// its CardText are the wanted number in five digits. A wanted number that is not a whole number from
// 1 up matches nothing.
std::optional<CardPrintLine> cardPrintLine(const CardRecord& record, long long wantedNumber);
std::optional<CardPrintLine> cardPrintLine(const CardRecord& record, const std::string& wantedNumber);
// Reads the record at the card's position and builds its line as above; nothing when the file has no
// such record or the record holds another card. Throws IoError when the file cannot be read.
std::optional<CardPrintLine> readCardPrintLine(GameFile& game, long long number);

// Text without its trailing blanks: stored lines are padded, and a line is centred on what it says.
std::string trimRight(const std::string& text);

}  // namespace qv::print
