#pragma once
// The card lists of a game as table rows: cards not in play ("E" and "B") or in play ("J") with the
// holder's surname.
#include <string>
#include <vector>

#include "data/RawFile.h"

namespace qv {
struct CardRecord;
}

namespace qv::print {

enum class ListKind { NotInPlay /* "Editee" */, InPlay /* "Jeu" */ };

// The table printing kind of a list.
std::string tableKind(ListKind kind);
// The title text number of a list: 415 or 416.
int titleText(ListKind kind);

// The cells of a card text row by row, each after ".", each row closed by ".-": 3 x 9 cells for a
// 90-ball card, 5 x 5 for a 75-ball one, taken column-major from the card text. A missing cell
// reads as an empty one.
std::string cellPattern(const std::string& cardText, bool is75);
// Number, two blanks, state, "  >  ", cell pattern, "  >  ", surname.
std::string listRow(const CardRecord& record, bool is75);
// Whether a record belongs to the list (never the header of an automatic game).
bool inList(const CardRecord& record, ListKind kind);

// The rows of a game file in record order. Throws IoError when the file cannot be read.
std::vector<std::string> listRows(const std::string& path, ListKind kind, bool is75, const FileOpener& opener = {});

}  // namespace qv::print
