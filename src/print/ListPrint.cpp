/*
 * Turns the records of a game file into printable list rows: listRows reads the file once, keeps
 * the records inList accepts and formats each with listRow, whose middle part cellPattern builds
 * from the card text.
 */
#include "print/ListPrint.h"

#include "data/CardRecord.h"
#include "data/GameFile.h"
#include "print/CardPrintLine.h"

namespace qv::print {

std::string tableKind(ListKind kind) {
    return kind == ListKind::NotInPlay ? "Editee" : "Jeu";
}

int titleText(ListKind kind) {
    return kind == ListKind::NotInPlay ? 415 : 416;
}

std::string cellPattern(const std::string& cardText, bool is75) {
    CardPrintLine line;
    line.cardText = cardText;
    const auto cells = line.cells();
    const int rows = is75 ? 5 : 3, cols = is75 ? 5 : 9;
    std::string out;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Cells are stored column by column, so row r reads cells r, r+rows, r+2·rows and so
            // on; on a 90-ball card row 1 takes cells 1, 4, 7 up to 25.
            const std::size_t k = static_cast<std::size_t>(c * rows + r);
            out += '.';
            if (k < cells.size()) out += cells[k];
        }
        out += ".-";
    }
    return out;
}

std::string listRow(const CardRecord& r, bool is75) {
    return r.cardNumber() + "  " + r.State + "  >  " + cellPattern(r.CardText, is75) + "  >  " + r.Surname;
}

bool inList(const CardRecord& r, ListKind kind) {
    // A card text starting "00000" marks the header of an automatic game, which no list shows.
    if (r.CardText.rfind("00000", 0) == 0) return false;
    if (kind == ListKind::NotInPlay) return r.State == kStateIssued || r.State == kStateBlocked;
    return r.State == kStateInPlay;
}

std::vector<std::string> listRows(const std::string& path, ListKind kind, bool is75, const FileOpener& opener) {
    std::vector<std::string> rows;
    GameFile game = GameFile::openForReading(path, opener);
    game.scan([&](std::int64_t, const CardRecord& r) {
        if (inList(r, kind)) rows.push_back(listRow(r, is75));
        return true;
    });
    game.close();
    return rows;
}

}  // namespace qv::print
