#include "draw/CardLookup.h"

#include <filesystem>

#include "data/GameFile.h"

namespace qv::draw {

std::string RechercheVal(const std::string& gameFilePath, const std::string& cardNumber, const FileOpener& opener) {
    std::error_code ec;
    if (cardNumber.empty() || !std::filesystem::exists(pathFromUtf8(gameFilePath), ec)) return {};
    GameFile game = GameFile::openForReading(gameFilePath, opener);
    std::string found;
    game.scan([&](std::int64_t, const CardRecord& r) {
        if (r.CardText.compare(0, cardNumber.size(), cardNumber) == 0) found = r.RecordNo + r.State + r.CardText;
        return true;
    });
    game.close();
    return found;
}

}  // namespace qv::draw
