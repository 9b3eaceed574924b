#include "generate/CardsMade.h"

#include <algorithm>
#include <vector>

namespace qv {
namespace {

std::vector<std::string_view> splitCells(std::string_view text) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        cells.push_back(text.substr(start, end - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return cells;
}

}  // namespace

CardKey cardKeyOfCells(std::string_view cellText) {
    CardKey key;
    for (std::string_view cell : splitCells(cellText)) {
        if (cell == "ZZ") {
            key.addFreeSquare();
            continue;
        }
        // A card number has one or two digits; a longer cell (or one that is not all digits) is not
        // a number of the card and carries no bit.
        if (cell.empty() || cell.size() > 2) continue;
        int n = 0;
        bool digits = true;
        for (char c : cell) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            n = n * 10 + (c - '0');
        }
        if (digits) key.addNumber(n);
    }
    return key;
}

std::string sortedCellList(std::string_view cellText) {
    auto cells = splitCells(cellText);
    std::sort(cells.begin(), cells.end());
    std::string out;
    out.reserve(cellText.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) out += ',';
        out += cells[i];
    }
    return out;
}

}  // namespace qv
