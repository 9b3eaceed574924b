#pragma once
// The 200 strips of six of a 90-ball automatic game: which are still available, which are handed
// out, and handing them out or taking them back card by card.
#include <string>
#include <vector>

#include "app/Pump.h"
#include "data/CardRecord.h"
#include "data/RawFile.h"

namespace qv {
class GameFile;
}

namespace qv::print {

constexpr int kStrips = 200;
constexpr int kCardsPerStrip = 6;

enum class StripCheck {
    Ok,
    NoStrips,    // an old or manual game: no record carries a strip number
    Incomplete,  // strip cards that are not 200 strips of six, in order
};

// Why a strip can no longer go out whole: one of its cards went out on its own.
struct StripNote {
    std::string strip;  // "001".."200"
    int text = 0;       // 803 (issued on its own) or 804 (sold or handed out on its own), with card for %1
    std::string card;
};

struct StripLists {
    StripCheck check = StripCheck::NoStrips;
    std::vector<std::string> stripCards;   // card numbers of every strip card, in record order
    std::vector<std::string> available;    // "001".."200", ascending
    std::vector<std::string> distributed;  // strips with a card not in state "D" or "E"
    // Strips whose cards are all still "D" or "E" but one of which was issued on its own (printed as a
    // single card): not available, as handing the strip out would put that card on paper twice.
    std::vector<std::string> unavailable;
    std::vector<StripNote> notes;  // the unavailable strips, and the distributed ones with a card out alone
};

// The note of a strip, or nothing.
const StripNote* noteOf(const StripLists& lists, const std::string& strip);

// Strip numbers as a short list: consecutive ones joined, "001-003, 007".
std::string stripRanges(const std::vector<std::string>& strips);
// The question asked before cards of these strips go out on their own (text 802 naming them).
std::string stripsQuestionText(const std::vector<std::string>& strips);

// A strip card: StripNo of exactly three characters (the header is never one).
bool isStripCard(const CardRecord& record);
// A card issued on its own by create-print, which marks its presentation ("C" or "N"); generation
// writes "S", and the strips window never changes the mark.
bool issuedOnItsOwn(const CardRecord& record);

// Builds the lists from the records of a game (record 0 first).
StripLists buildStripLists(const std::vector<CardRecord>& records);
// Reads the game and builds its lists. Throws IoError when the file cannot be read.
StripLists readStripLists(const std::string& path, const FileOpener& opener = {});

// The strips ("001".."200", ascending, each once) that the given cards of an open game belong to;
// none for cards that are not strip cards. Throws IoError when a record cannot be read.
std::vector<std::string> stripsOf(GameFile& game, const std::vector<std::string>& cards);

// The cards of the given strips ("001".."200"), strip by strip, six each, in the order given.
std::vector<std::string> cardsOfStrips(const StripLists& lists, const std::vector<std::string>& strips);

// What a distribution writes into each card besides state "J".
struct StripHandOut {
    HolderDetails holder;      // each field cut to its width on write
    bool writeLines = false;   // "Oui": the two lines padded to 70; "Non": both emptied
    std::string line1, line2;  // Memo1, Memo2
};

// The change made to each card handed out and to each card taken back.
void applyHandOut(CardRecord& record, const StripHandOut& handOut);
void applyTakeBack(CardRecord& record);

// Updates the cards of the game file one by one under the read-check-write rule; a card whose
// record carries another number is left alone. Returns the cards changed. Throws IoError, the
// records written before the failure staying whole.
std::vector<std::string> handOutCards(const std::string& path, const std::vector<std::string>& cards,
                                      const StripHandOut& handOut, const PumpEvents& pumpEvents = {},
                                      const FileOpener& opener = {});
std::vector<std::string> takeBackCards(const std::string& path, const std::vector<std::string>& cards,
                                       const PumpEvents& pumpEvents = {}, const FileOpener& opener = {});

}  // namespace qv::print
