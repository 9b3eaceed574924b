#pragma once
// Manual games on disk: creating the game, appending the cards typed in, listing, loading,
// correcting and blocking them. Every function opens the game file for its one operation and
// closes it again; an input/output failure throws qv::IoError.
#include <optional>
#include <string>
#include <vector>

#include "data/RawFile.h"
#include "generate/ManualCards.h"

namespace qv::manual {

// <local application data>/Quilvane/Cartes and a game file inside it.
std::string cardsFolder(const std::string& localAppData);
std::string gamePath(const std::string& localAppData, const std::string& fileName);

struct CreateOutcome {
    enum class Kind { Created, EmptyName, NoFolder, Exists } kind;
    std::string fileName;  // the cleaned name + ".dat"
};
// Creates a game holding only the manual game header; seventyFive writes the 75-ball mark "US".
// Refuses an empty name, a missing cards folder and a name already taken, touching nothing.
CreateOutcome createManualGame(const std::string& localAppData, const std::string& typedName, bool seventyFive,
                               const FileOpener& opener = {});

// The list of the "E" and "B" cards of the game, in file order.
std::vector<std::string> cardList(const std::string& path, Balls b);

// True when a card of the game already holds these cells.
bool sameCardExists(const std::string& path, const std::string& cells);

struct NewCard {
    std::string cells;     // the cell string
    std::string dateText;  // the window's date and time
    bool withLines = false;
    std::string line1, line2;  // card text lines, padded to 70 when withLines
    bool withStub = false;
    std::string stub;  // 75-ball stub text, split after its 17th character when withStub
};
enum class AppendOutcome { Added, NotAGame, Full };
// Appends the card at the record count, in state "E"; number receives its card number. A file that
// is gone or whose header is not the header of a manual game of this kind of cards is left alone
// (NotAGame), and so is a game holding 99 999 cards already (Full).
AppendOutcome appendCard(const std::string& path, const NewCard& card, int& number, const FileOpener& opener = {});

// The cells of card cardNumber ("00001"), or nothing when its record does not carry that number or
// does not hold a card of this kind.
std::optional<Grid> readCard(const std::string& path, Balls b, const std::string& cardNumber);

// Rewrites the cells of a card (nothing else); false when its record does not carry the number.
bool replaceCells(const std::string& path, const std::string& cardNumber, const std::string& cells,
                  const FileOpener& opener = {});
// "E" <-> "B"; false when the record does not carry the number.
bool toggleBlock(const std::string& path, const std::string& cardNumber, const FileOpener& opener = {});

}  // namespace qv::manual
