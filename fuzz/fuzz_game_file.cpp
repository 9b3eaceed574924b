// A game file as the windows read it: the catalogue and its header lookups, the record reader and
// the lists built from a game's cards (states, print lines, manual card list, card lookup, the
// distribution, reprint, card list and strips windows' lists).
#include <cstdint>

#include "FuzzFiles.h"
#include "data/GameCatalogue.h"
#include "data/GameFile.h"
#include "data/IoError.h"
#include "distribution/Distribution.h"
#include "draw/CardLookup.h"
#include "generate/ManualGame.h"
#include "print/CardPrintLine.h"
#include "print/ListPrint.h"
#include "print/Reprint.h"
#include "print/Strips.h"

// The whole input becomes Game.dat in the scratch folder, and every reader below opens that same
// file, either by its path or through the folder that holds it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = qv::fuzz::writeScratch("Game.dat", data, size);
    const std::string folder = qv::fuzz::scratchFolder().string();

    (void)qv::listGames(folder);
    (void)qv::listGames(folder, "A");
    (void)qv::automaticGameChoice(folder, "0");
    (void)qv::readHeaderValues(path);
    (void)qv::RechercheTypeTir(path);
    (void)qv::RechercheCapTirTyp(path);
    (void)qv::RechercheCapMan(path);
    (void)qv::RechercheCapTirTypExport(path);
    (void)qv::RechercheCap(path);

    // Each group of readers has its own try block, so an IoError from one group still lets the
    // later groups run; any other exception leaves the function.
    try {
        auto game = qv::GameFile::openForReading(path);
        // The count is read before the scan so that it can bound the print-line loop below.
        const std::int64_t count = game.recordCount();
        game.scan([](std::int64_t, const qv::CardRecord& r) {
            (void)qv::headerValuesOf(r);
            return true;
        });
        // Five state letters are asked in turn over the same open file.
        for (const char* state : {"D", "E", "J", "B", "Z"}) (void)game.cardsInState(state);
        (void)game.firstCardInState("J");
        // Record numbers run up to two past the last record, but never beyond seven. For example,
        // with 3 records n takes 0 to 4, and with 20 records n takes 0 to 7. With a count of -1
        // only n = 0 is asked.
        for (std::int64_t n = 0; n <= count + 1 && n < 8; ++n) (void)qv::print::readCardPrintLine(game, n);
        game.close();
    } catch (const qv::IoError&) {
    }
    // Both ball kinds read the same file, each in its own try block.
    for (auto balls : {qv::manual::Balls::B90, qv::manual::Balls::B75}) {
        try {
            (void)qv::manual::cardList(path, balls);
            (void)qv::manual::readCard(path, balls, "00001");
        } catch (const qv::IoError&) {
        }
    }
    try {
        (void)qv::distribution::loadCardList(path, "E");
        for (auto kind : {qv::print::ListKind::NotInPlay, qv::print::ListKind::InPlay})
            for (bool is75 : {false, true}) (void)qv::print::listRows(path, kind, is75);
        // The numbers passed to readPrintLines are those of the issued cards the file itself
        // lists.
        std::vector<std::string> numbers;
        for (const auto& card : qv::print::loadIssuedCards(path)) numbers.push_back(card.number);
        (void)qv::print::readPrintLines(path, numbers);
        (void)qv::print::readStripLists(path);
    } catch (const qv::IoError&) {
    }
    // The same card is asked for with five digits and with one.
    try {
        (void)qv::draw::RechercheVal(path, "00001");
        (void)qv::draw::RechercheVal(path, "1");
    } catch (const qv::IoError&) {
    }
    return 0;
}
