#pragma once
// Cards in play and out of play of a game, and taking cards out of play before a draw.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/Pump.h"
#include "data/RawFile.h"

namespace qv::draw {

// The card numbers (five digits) of a game's cards in play ("J") and issued but not in play ("E"),
// each in file order. Only records that hold the card of their own position are listed, so the
// header (card 00000) and damaged or foreign records never are, and every listed card can be
// updated in place. Throws qv::IoError when the file cannot be read.
struct PlayLists {
    std::vector<std::string> inPlay;
    std::vector<std::string> outOfPlay;
};
PlayLists readPlayLists(const std::string& gamePath, const FileOpener& opener = {});

// What happened to a run of card updates.
struct UpdateRun {
    std::vector<std::string> updated;  // cards rewritten, in the order given
    std::size_t skipped = 0;           // cards whose record no longer holds that card: left as they are
    std::optional<std::string> error;  // the failure that stopped the run; the cards before it stay updated
};

// Rewrites each card of cardNumbers in place (read, check the card number, change, write back):
// State := state and the seven holder fields emptied. An input/output failure stops the run and
// is returned, never thrown; the file is closed in every case. pumpEvents runs once per card.
UpdateRun setCardsState(const std::string& gamePath, const std::vector<std::string>& cardNumbers,
                        const std::string& state, const FileOpener& opener = {}, const PumpEvents& pumpEvents = {});

// Taking cards out of play: each card becomes an issued card ("E") with no holder.
inline UpdateRun removeFromPlay(const std::string& gamePath, const std::vector<std::string>& cardNumbers,
                                const FileOpener& opener = {}, const PumpEvents& pumpEvents = {}) {
    return setCardsState(gamePath, cardNumbers, "E", opener, pumpEvents);
}

}  // namespace qv::draw
