/*
 * Carries out each manual game operation on the game file, opening it through GameFile for one
 * read or update and closing it before returning. Record 0 holds the game header written by
 * createManualGame. A card lives at the record whose position equals its card number, and
 * appendCard uses the record count as the next number. cardList, readCard, replaceCells and
 * toggleBlock therefore check that a record's number matches its place.
 */
#include "generate/ManualGame.h"

#include <filesystem>
#include <system_error>

#include "app/Helpers.h"
#include "app/Startup.h"
#include "data/CardRecord.h"
#include "data/GameCatalogue.h"
#include "data/GameFile.h"

namespace qv::manual {

namespace fs = std::filesystem;

std::string cardsFolder(const std::string& localAppData) {
    return dataFoldersUnder(localAppData).cards;
}

std::string gamePath(const std::string& localAppData, const std::string& fileName) {
    return joinPath(cardsFolder(localAppData), fileName);
}

CreateOutcome createManualGame(const std::string& localAppData, const std::string& typedName, bool seventyFive,
                               const FileOpener& opener) {
    // The name is trimmed before the empty check, so a name of blanks only is refused as
    // EmptyName.
    const std::string name = Trim(typedName);
    if (name.empty()) return {CreateOutcome::Kind::EmptyName, {}};
    // The file name is returned with every later outcome, so the caller can name the file in its
    // message.
    const std::string fileName = TraiteNomFic(name) + ".dat";
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing; it is reported
    // as NoFolder.
    if (localAppData.empty() || !fs::is_directory(pathFromUtf8(cardsFolder(localAppData)), ec))
        return {CreateOutcome::Kind::NoFolder, fileName};
    const std::string path = gamePath(localAppData, fileName);
    // symlink_status counts a link as taken even when its target is missing, so nothing is written
    // over it.
    if (fs::exists(fs::symlink_status(pathFromUtf8(path), ec))) return {CreateOutcome::Kind::Exists, fileName};
    writeNewGameFile(path, {manualHeader(seventyFive)}, opener);
    return {CreateOutcome::Kind::Created, fileName};
}

std::vector<std::string> cardList(const std::string& path, Balls b) {
    std::vector<std::string> lines;
    auto file = GameFile::openForReading(path);
    file.scan([&](std::int64_t n, const CardRecord& r) {
        // Record 0 is the header and is skipped, as is any record in a state other than "E" or
        // "B".
        if (n == 0 || (r.State != "E" && r.State != "B")) return true;
        if (r.cardNumber() != cardNumberText(n)) return true;  // a record out of its place is not a card
        if (auto line = listLine(b, r.CardText, r.State)) lines.push_back(*line);
        return true;
    });
    file.close();
    return lines;
}

bool sameCardExists(const std::string& path, const std::string& cells) {
    bool found = false;
    auto file = GameFile::openForReading(path);
    file.scan([&](std::int64_t, const CardRecord& r) {
        // Every record is compared, whatever its state, so a blocked card with the same cells also
        // counts; the scan stops at the first match.
        found = cellPart(r.CardText) == cells;
        return !found;
    });
    file.close();
    return found;
}

AppendOutcome appendCard(const std::string& path, const NewCard& card, int& number, const FileOpener& opener) {
    std::error_code ec;
    // Opening for writing would create a missing file: a game that is gone must stay gone.
    if (!fs::is_regular_file(pathFromUtf8(path), ec)) return AppendOutcome::NotAGame;
    auto file = GameFile::openForUpdate(path, opener);
    const std::int64_t n = file.recordCount();
    // A file without even a header record is not a game.
    if (n < 1) return AppendOutcome::NotAGame;
    const GameHeaderValues header = headerValuesOf(file.read(0));
    // The kind of cards comes from the length of the cell string: 25 cells of two digits joined by
    // 24 commas give 25 * 3 - 1 = 74 for 75-ball. Any other length, such as 80 for 90-ball, counts
    // as 90-ball.
    const bool cards75 = card.cells.size() == static_cast<std::size_t>(cellCount(Balls::B75) * 3 - 1);
    // The header must be a manual game, and its 75-ball mark must agree with the cells, so a
    // 90-ball card never lands in a 75-ball game.
    if (header.kind != "M" || cards75 != is75Ball(header.mark75)) return AppendOutcome::NotAGame;
    // The new card takes number n, since the header sits at 0, so a count above 99 999 would need
    // a sixth digit.
    if (n > 99999) return AppendOutcome::Full;
    CardRecord r = newRecord(n);
    r.CardText = makeCardText(static_cast<int>(n), card.cells);
    r.State = "E";
    r.StubFlag = "N";
    r.DateText = padTo(card.dateText, 20);
    // The date is cut to 20 characters and its trailing blanks are removed, so a short date comes
    // back as it was typed.
    r.DateText = r.DateText.substr(0, r.DateText.find_last_not_of(' ') + 1);
    // Without withLines the info fields keep what newRecord gave them.
    if (card.withLines) {
        r.CardInfo1 = padTo(card.line1, 70);
        r.CardInfo2 = padTo(card.line2, 70);
    }
    if (card.withStub) std::tie(r.StubInfo1, r.StubInfo2) = splitStub(card.stub);
    file.write(n, r);
    file.close();
    // number is set only when the card was written.
    number = static_cast<int>(n);
    return AppendOutcome::Added;
}

namespace {
// The position of a card number, when it is one.
std::optional<std::int64_t> positionOf(const std::string& cardNumber) {
    // A position is given only for exactly five characters whose value is at least 1 and which
    // cardNumberText writes back identically, so "00000" and other spellings of a value are
    // refused.
    if (cardNumber.size() != 5) return std::nullopt;
    auto n = StrToIntOpt(cardNumber);
    if (!n || *n < 1 || cardNumberText(*n) != cardNumber) return std::nullopt;
    return *n;
}
}  // namespace

std::optional<Grid> readCard(const std::string& path, Balls b, const std::string& cardNumber) {
    auto n = positionOf(cardNumber);
    if (!n) return std::nullopt;
    auto file = GameFile::openForReading(path);
    // A position past the last record is refused before anything is read.
    if (*n >= file.recordCount()) return std::nullopt;
    const CardRecord r = file.read(*n);
    file.close();
    // The record must carry the requested number; a misplaced record yields nothing.
    if (r.cardNumber() != cardNumber) return std::nullopt;
    return splitCardText(b, r.CardText);
}

bool replaceCells(const std::string& path, const std::string& cardNumber, const std::string& cells,
                  const FileOpener& opener) {
    auto n = positionOf(cardNumber);
    if (!n) return false;
    auto file = GameFile::openForUpdate(path, opener);
    if (*n >= file.recordCount()) return false;
    // The number and its comma are written again ahead of the new cells; updateCard's result tells
    // the caller whether the card was changed.
    const bool done = file.updateCard(cardNumber, [&](CardRecord& r) { r.CardText = cardNumber + "," + cells; });
    file.close();
    return done;
}

bool toggleBlock(const std::string& path, const std::string& cardNumber, const FileOpener& opener) {
    auto n = positionOf(cardNumber);
    if (!n) return false;
    auto file = GameFile::openForUpdate(path, opener);
    if (*n >= file.recordCount()) return false;
    const bool done = file.updateCard(cardNumber, [](CardRecord& r) { r.State = toggledState(r.State); });
    file.close();
    return done;
}

}  // namespace qv::manual
