// A game file under the windows that change cards after listing them: the direct sale (its
// candidates, then the sale), the distribution (hand out with the taken-card question, take back),
// the reprint window's groups, the strips window (strip cards, hand out, take back), the manual
// entry's card checks and changes, and issuing cards for print.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

#include "FuzzFiles.h"
#include "data/GameFile.h"
#include "data/IoError.h"
#include "distribution/DirectSale.h"
#include "distribution/Distribution.h"
#include "generate/ManualGame.h"
#include "print/CreatePrint.h"
#include "print/Reprint.h"
#include "print/Strips.h"

namespace {

// The same holder is used for the sale, the distribution and the strips hand-out.
qv::HolderDetails holder() {
    qv::HolderDetails h;
    h.Surname = "Martin-Dupont-Lefebvre";  // longer than its field
    h.FirstName = "Léa";
    h.Town = "Nantes";
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // Four zero bytes are appended, so options[0] to options[3] always exist and read as zero when
    // the input ran short.
    const std::string options = in.ConsumeRandomLengthString(4) + std::string(4, '\0');
    const std::string typed = in.ConsumeRandomLengthString(90);
    // The input is laid out as up to 4 option bytes, then up to 90 typed bytes, with all the rest
    // as the game file.
    const std::string path = qv::fuzz::writeScratch("Game.dat", in.ConsumeRemainingBytesAsString());
    // The quantity is 0 to 15: for example, option byte 0x23 (35) gives 35 % 16 = 3.
    const std::size_t quantity = static_cast<unsigned char>(options[0]) % 16;

    // Direct sale.
    try {
        // One update handle serves both kinds, so the "M" search sees whatever the "A" sale wrote.
        auto game = qv::GameFile::openForUpdate(path);
        for (const char* kind : {"A", "M"}) {
            const auto candidates = qv::sale::findCandidates(game, qv::sale::wantedState(kind), quantity);
            // findCandidates is asked for at most quantity cards, and more is treated as a crash.
            if (candidates.size() > quantity) __builtin_trap();
            // In options[1], bit 1 sells the candidates, bit 2 adds the typed lines, and bit 4
            // marks the automatic game.
            if (options[1] & 1) {
                qv::sale::SaleFields fields;
                fields.buyer = holder();
                fields.withLines = options[1] & 2;
                fields.line1 = typed;
                fields.automaticGame = options[1] & 4;
                fields.dateTime = "12/12/2026 21:00:00";
                (void)qv::sale::sellCards(game, candidates, fields);
            }
        }
        game.close();
    } catch (const qv::IoError&) {
    }

    // Distribution.
    try {
        // The list holds the "E" cards, then the "J" cards, then the typed text, which may name no
        // card at all.
        auto cards = qv::distribution::loadCardList(path, "E");
        const auto inPlay = qv::distribution::loadCardList(path, "J");
        cards.insert(cards.end(), inPlay.begin(), inPlay.end());
        cards.push_back(typed);
        auto game = qv::GameFile::openForUpdate(path);
        int asked = 0;
        const char answer = options[2];
        (void)qv::distribution::distributeCards(game, cards, holder(), [&](const std::string&) {
            ++asked;
            // The answers cycle through the four low values. With answer 1, the first question
            // gets 2, then 3, 0, 1, 2 and so on.
            const int a = (answer + asked) & 3;
            return static_cast<qv::distribution::TakenAnswer>(a);
        });
        // Bit 4 of options[2] takes back the same list that was just handed out.
        if (options[2] & 4) (void)qv::distribution::cancelDistribution(game, cards);
        game.close();
        // The list is read after close, so it reflects what the distribution wrote.
        std::vector<std::string> captions = qv::distribution::loadCardList(path, "J");
        (void)qv::distribution::findByPrefix(captions, typed);
    } catch (const qv::IoError&) {
    }

    // Reprint groups.
    try {
        const auto issued = qv::print::loadIssuedCards(path);
        for (auto by : {qv::print::GroupBy::IssueDate, qv::print::GroupBy::Holder}) {
            const auto groups = qv::print::groupsOf(issued, by);
            // At most four groups per grouping are opened, plus one named by the typed text.
            for (std::size_t g = 0; g < groups.size() && g < 4; ++g)
                (void)qv::print::cardsOfGroup(issued, by, groups[g]);
            (void)qv::print::cardsOfGroup(issued, by, typed);
        }
    } catch (const qv::IoError&) {
    }

    // Strips.
    try {
        const auto lists = qv::print::readStripLists(path);
        // The first two available strips are taken (fewer if the list is shorter), then the typed
        // text and "200" are added.
        std::vector<std::string> strips(lists.available.begin(),
                                        lists.available.begin() + std::min<std::size_t>(2, lists.available.size()));
        strips.push_back(typed);
        strips.push_back("200");
        const auto cards = qv::print::cardsOfStrips(lists, strips);
        qv::print::StripHandOut handOut;
        handOut.holder = holder();
        // In options[3], bit 1 writes the typed line on hand-out, bit 2 takes the cards back, bit
        // 4 adds the stub and bit 8 selects 75 balls.
        handOut.writeLines = options[3] & 1;
        handOut.line1 = typed;
        (void)qv::print::handOutCards(path, cards, handOut);
        if (options[3] & 2) (void)qv::print::takeBackCards(path, cards);
        (void)qv::print::readStripLists(path);
    } catch (const qv::IoError&) {
    }

    // Manual entry.
    for (auto balls : {qv::manual::Balls::B90, qv::manual::Balls::B75}) {
        try {
            const auto cards = qv::manual::cardList(path, balls);
            (void)qv::manual::sameCardExists(path, typed);
            // The empty check comes before the modulo below, which would otherwise divide by zero.
            if (!cards.empty()) {
                // options[1] also drives the sale bits above, so the chosen card and the sale
                // choices are tied to the same byte.
                const std::string& card = cards[static_cast<unsigned char>(options[1]) % cards.size()];
                (void)qv::manual::readCard(path, balls, card);
                (void)qv::manual::toggleBlock(path, card);
                (void)qv::manual::replaceCells(path, card, typed);
            }
            (void)qv::manual::toggleBlock(path, typed);
        } catch (const qv::IoError&) {
        }
    }

    // Issuing cards for print.
    qv::print::IssueTexts texts;
    // These texts feed both issueCards calls below, which run outside any try block.
    texts.cardLine1 = typed;
    texts.stubLine1 = typed;
    texts.withStub = options[3] & 4;
    texts.is75 = options[3] & 8;
    (void)qv::print::issueCards(path, std::to_string(quantity), texts, "12/12/2026");
    (void)qv::print::issueCards(path, typed, texts, typed);
    return 0;
}
