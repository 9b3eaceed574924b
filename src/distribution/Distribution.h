#pragma once
// The rules of the distribution window: which cards a view lists, handing cards to a holder with the
// taken-card question, and taking cards back.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/Pump.h"
#include "data/CardRecord.h"
#include "data/RawFile.h"

namespace qv {

class GameFile;

namespace distribution {

// Card numbers (five digits) of the records other than the header whose State is state, in file
// order (ChargtLB). An absent game file gives none; a file that cannot be read throws IoError.
std::vector<std::string> loadCardList(const std::string& gamePath, const std::string& state,
                                      const FileOpener& opener = {});

// The answer to "this card is taken, change it?".
enum class TakenAnswer { Yes, No, YesToAll, Cancel };

// How the loop over the selection ended.
enum class DistributionEnd {
    Completed,  // every card was taken in turn
    YesToAll,   // the whole selection was written at "Yes to all"
    Cancelled,  // stopped at "Cancel"; the cards written before stay written
};

struct DistributionResult {
    DistributionEnd end = DistributionEnd::Completed;
    std::vector<std::string> written;  // card numbers written, in the order they were written
};

// Asked for each taken card with the surname of its current holder.
using TakenQuestion = std::function<TakenAnswer(const std::string& currentSurname)>;

// Hands the selected cards (five-digit numbers, in list order) to holder: each card gets the holder's
// seven fields (cut to their capacities) and State "J"; nothing else of its record changes. A card
// whose record already has a Surname is taken: ask decides. A record that holds another card number is
// left alone. Throws IoError when a record cannot be read or written; the records written before stay.
DistributionResult distributeCards(GameFile& game, const std::vector<std::string>& cards, const HolderDetails& holder,
                                   const TakenQuestion& ask, const PumpEvents& pumpEvents = {});

// Takes the selected cards back: empty holder fields and State "E". Returns the card numbers changed.
// Throws IoError as above.
std::vector<std::string> cancelDistribution(GameFile& game, const std::vector<std::string>& cards,
                                            const PumpEvents& pumpEvents = {});

// Calls pump at most once per interval of milliseconds (0 = every call), measured on a steady clock.
PumpEvents throttledPump(PumpEvents pump, int intervalMs = 10);

// The first row, from the top, whose caption starts with prefix, ignoring case (ASCII and the
// Windows-1252 accented letters); -1 when none does or prefix is empty.
int findByPrefix(const std::vector<std::string>& captions, const std::string& prefix);

}  // namespace distribution
}  // namespace qv
