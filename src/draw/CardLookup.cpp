/*
 * Finds a card's record in a game file by scanning every record and keeping the last one whose
 * CardText starts with the card number. RechercheVal builds the display text by joining the fields
 * of the record that findCardRecord returns.
 */
#include "draw/CardLookup.h"

#include <filesystem>

#include "data/GameFile.h"

namespace qv::draw {

std::optional<CardRecord> findCardRecord(const std::string& gameFilePath, const std::string& cardNumber,
                                         const FileOpener& opener) {
    std::error_code ec;
    // An empty card number would match every record, because comparing zero characters always
    // succeeds.
    if (cardNumber.empty() || !std::filesystem::exists(pathFromUtf8(gameFilePath), ec)) return std::nullopt;
    GameFile game = GameFile::openForReading(gameFilePath, opener);
    std::optional<CardRecord> found;
    game.scan([&](std::int64_t, const CardRecord& r) {
        // Each later match overwrites found, so the last matching record in the file is the one
        // returned.
        if (r.CardText.compare(0, cardNumber.size(), cardNumber) == 0) found = r;
        return true;
    });
    game.close();
    return found;
}

std::string RechercheVal(const std::string& gameFilePath, const std::string& cardNumber, const FileOpener& opener) {
    const std::optional<CardRecord> r = findCardRecord(gameFilePath, cardNumber, opener);
    return r ? r->RecordNo + r->State + r->CardText : std::string();
}

}  // namespace qv::draw
