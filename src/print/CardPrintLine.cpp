/*
 * Builds a card's print line from its record, and only when the record holds the wanted card. It
 * also splits the card text into the number and the cells.
 */
#include "print/CardPrintLine.h"

#include "app/Helpers.h"
#include "data/CardRecord.h"
#include "data/GameFile.h"

namespace qv::print {

std::string CardPrintLine::joined() const {
    return cardText + state + presentation + cardLine1 + cardLine2 + stubLine1 + stubLine2;
}

std::string CardPrintLine::number() const {
    // With no comma, find returns npos and the whole text is returned.
    return cardText.substr(0, cardText.find(','));
}

std::vector<std::string> CardPrintLine::cells() const {
    std::vector<std::string> out;
    // Each piece runs from just after one comma up to the next. "00001,03,08" gives {"03","08"}, a
    // trailing comma gives an empty last cell, and a text with no comma gives no cells.
    std::size_t start = cardText.find(',');
    while (start != std::string::npos) {
        const std::size_t next = cardText.find(',', start + 1);
        out.push_back(cardText.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1));
        start = next;
    }
    return out;
}

std::optional<CardPrintLine> cardPrintLine(const CardRecord& record, long long wantedNumber) {
    // Zero and negative numbers are rejected before any comparison. The record's own number must
    // equal the wanted number's five-digit text.
    if (wantedNumber < 1 || record.cardNumber() != cardNumberText(wantedNumber)) return std::nullopt;
    return CardPrintLine{record.CardText,  record.State,     record.StubFlag, record.CardInfo1,
                         record.CardInfo2, record.StubInfo1, record.StubInfo2};
}

std::optional<CardPrintLine> cardPrintLine(const CardRecord& record, const std::string& wantedNumber) {
    // Text that is not a number matches nothing. Otherwise the check above applies.
    const auto n = StrToIntOpt(wantedNumber);
    if (!n) return std::nullopt;
    return cardPrintLine(record, *n);
}

std::optional<CardPrintLine> readCardPrintLine(GameFile& game, long long number) {
    // Position 0, and positions at or past recordCount, are rejected without reading the file.
    if (number < 1 || number >= game.recordCount()) return std::nullopt;
    return cardPrintLine(game.read(number), number);
}

std::string trimRight(const std::string& text) {
    const std::size_t end = text.find_last_not_of(' ');
    // An empty or all-blank text gives an empty string.
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace qv::print
