/*
 * Gives the files that travel with a game, here only its programme file.
 */
#include "data/GameCompanions.h"

#include "data/GameCatalogue.h"

namespace qv {

std::vector<std::string> gameCompanionPaths(const std::string& gamePath) {
    return {gameProgrammePath(gamePath)};
}

}  // namespace qv
