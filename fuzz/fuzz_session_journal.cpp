// A session journal as the draw window reads it on opening a game (a session cut short taken up
// again): checked against the session about to start, then its numbers replayed into a draw on the
// cards it holds (or, earlier format, on the session's own cards).
#include <cstdint>

#include "FuzzFiles.h"
#include "draw/SessionJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv::draw;
    const std::string path = qv::fuzz::writeScratch("Game.dat session.jnl", data, size);
    const std::vector<std::string> cards = qv::fuzz::journalCards();
    for (BallKind kind : {BallKind::Ninety, BallKind::SeventyFive}) {
        const std::string digest = sessionDigest(kind, cards, std::nullopt, std::nullopt);
        const JournalContents journal = readJournal(path, "Game.dat", kind, digest);
        if (journal.status != JournalContents::Status::Ready) continue;
        DrawEngine engine(kind, journal.format == 2 ? journal.setup.cards : cards, {}, journal.setup.patternA,
                          journal.setup.patternB);
        for (int n : journal.numbers)
            if (engine.PickNumber(n) != DrawEngine::PickResult::Accepted) __builtin_trap();
    }
    return 0;
}
