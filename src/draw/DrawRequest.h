#pragma once
// What game preparation hands to a draw window when it starts a draw.
#include <optional>
#include <string>
#include <vector>

#include "draw/DrawEngine.h"
#include "draw/Programme.h"

namespace qv::draw {

struct DrawRequest {
    BallKind kind = BallKind::Ninety;
    // The draw list: the card texts of the cards in play, as stored (five-digit number, then the
    // cells, comma-separated), in list order.
    std::vector<std::string> cards;
    // The game file (UTF-8 path).
    std::string gamePath;
    // 75 balls: patterns A and B, each absent for "(None)".
    std::optional<Pattern> patternA;
    std::optional<Pattern> patternB;
    // The programme of the evening; none: one part with the default stages (see Programme.h).
    std::optional<Programme> programme;
    // The redraw rule: a random number that would make several new winners at once while few
    // winners exist is withdrawn and another drawn. Off: every drawn number stands.
    bool redrawRule = true;
    // The journal of an unfinished session that the organiser already chose to resume (at start-up):
    // it is taken up without asking again. Empty for a draw started from the preparation.
    std::string resumeJournal;
};

}  // namespace qv::draw
