#include "data/GameCompanions.h"

#include "data/GameCatalogue.h"
#include "data/SalesLedger.h"

namespace qv {

std::vector<std::string> gameCompanionPaths(const std::string& gamePath) {
    return {gameProgrammePath(gamePath), gameSalesPath(gamePath)};
}

}  // namespace qv
