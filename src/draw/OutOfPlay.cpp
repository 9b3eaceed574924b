/*
 * Lists a game's cards by state and rewrites card states in place through GameFile. readPlayLists
 * scans every record and keeps only records whose stored number matches their position.
 * setCardsState opens the file for update, rewrites the given cards one by one and gathers the
 * outcome in an UpdateRun.
 */
#include "draw/OutOfPlay.h"

#include "data/CardRecord.h"
#include "data/GameFile.h"
#include "data/IoError.h"

namespace qv::draw {

PlayLists readPlayLists(const std::string& gamePath, const FileOpener& opener) {
    PlayLists lists;
    GameFile file = GameFile::openForReading(gamePath, opener);
    file.scan([&](std::int64_t n, const CardRecord& r) {
        // Positions below 1 return true and are passed over; past 99999 the callback returns
        // false. Only five-digit positions are ever listed.
        if (n < 1 || n > 99999) return n < 1;
        const std::string number = r.cardNumber();
        // A record whose card number is not the text of its own position is passed over, so it
        // never reaches either list.
        if (number != cardNumberText(n)) return true;
        if (r.State == kStateInPlay)
            lists.inPlay.push_back(number);
        else if (r.State == kStateIssued)
            lists.outOfPlay.push_back(number);
        return true;
    });
    file.close();
    return lists;
}

UpdateRun setCardsState(const std::string& gamePath, const std::vector<std::string>& cardNumbers,
                        const std::string& state, const FileOpener& opener, const PumpEvents& pumpEvents) {
    UpdateRun run;
    try {
        GameFile file = GameFile::openForUpdate(gamePath, opener);
        for (const std::string& number : cardNumbers) {
            const bool written = file.updateCard(number, [&](CardRecord& r) {
                r.State = state;
                r.clearHolder();
            });
            if (written)
                run.updated.push_back(number);
            else
                ++run.skipped;
            // pumpEvents runs after every card, whether it was written or skipped.
            pump(pumpEvents);
        }
        file.close();
    } catch (const IoError& e) {
        // The failure ends the loop; cards already rewritten stay in updated and the rest are
        // neither updated nor counted as skipped.
        run.error = e.what();
    }
    return run;
}

}  // namespace qv::draw
