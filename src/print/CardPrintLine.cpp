#include "print/CardPrintLine.h"

namespace qv::print {

std::string CardPrintLine::joined() const {
    return cardText + state + presentation + cardLine1 + cardLine2 + stubLine1 + stubLine2;
}

std::string CardPrintLine::number() const {
    return cardText.substr(0, cardText.find(','));
}

std::vector<std::string> CardPrintLine::cells() const {
    std::vector<std::string> out;
    std::size_t start = cardText.find(',');
    while (start != std::string::npos) {
        const std::size_t next = cardText.find(',', start + 1);
        out.push_back(cardText.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1));
        start = next;
    }
    return out;
}

std::string trimRight(const std::string& text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace qv::print
