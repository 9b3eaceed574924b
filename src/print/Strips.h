#pragma once
// The 200 strips of six of a 90-ball automatic game: which are still available, which are handed
// out, and handing them out or taking them back card by card.
#include <string>
#include <vector>

#include "app/Pump.h"
#include "data/CardRecord.h"
#include "data/RawFile.h"

namespace qv::print {

constexpr int kStrips = 200;
constexpr int kCardsPerStrip = 6;

enum class StripCheck {
    Ok,
    NoStrips,    // an old or manual game: no record carries a strip number
    Incomplete,  // strip cards that are not 200 strips of six, in order
};

struct StripLists {
    StripCheck check = StripCheck::NoStrips;
    std::vector<std::string> stripCards;   // card numbers of every strip card, in record order
    std::vector<std::string> available;    // "001".."200", ascending
    std::vector<std::string> distributed;  // strips with a card not in state "D" or "E"
};

// A strip card: StripNo of exactly three characters (the header is never one).
bool isStripCard(const CardRecord& record);

// Builds the lists from the records of a game (record 0 first).
StripLists buildStripLists(const std::vector<CardRecord>& records);
// Reads the game and builds its lists. Throws IoError when the file cannot be read.
StripLists readStripLists(const std::string& path, const FileOpener& opener = {});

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
