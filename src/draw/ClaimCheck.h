#pragma once
// Checking a card a player claims on: what the card holds now, read from the marks the draw engine
// made on the cards in play (the state its lists come from), and the called number at which it first
// held each prize.
#include <optional>
#include <string>
#include <vector>

#include "draw/DrawEngine.h"

namespace qv::draw {

// The five-digit card number of what the operator typed ("12", "0012", " 00012 "); nothing for a
// text that is not a card number (empty, not digits, zero, more than five significant digits).
std::optional<std::string> claimedCardId(const std::string& typed);

// A card number as the hall reads it, without its leading zeros ("00225" gives "225", "00000" "0");
// a text that is not a card number (from a damaged file) as it stands.
std::string shownCardNumber(const std::string& card);

enum class Prize90 { None, Line, TwoLines, FullCard };

struct PatternClaim {
    std::string name;
    bool held = false;
    int missing = 0;  // numbers the card still needs for it
    int since = 0;    // the called number with which it first held it (0: not held)
};

struct ClaimVerdict {
    enum class Status { Checked, NotInPlay, Invalid };
    Status status = Status::Invalid;
    std::string cardId;     // five digits (Checked and NotInPlay)
    std::size_t index = 0;  // position in the cards in play (Checked)
    // 90 balls: the highest prize held, the numbers still needed for the next one (0 after a full
    // card) and the called number with which the card first held its highest prize.
    Prize90 prize = Prize90::None;
    int missing = 0;
    int since = 0;
    // 75 balls: the full card, then each pattern played.
    PatternClaim coverAll;
    std::vector<PatternClaim> patterns;
};

// The verdict for the typed card number. originalCards are the cards in play as the session got
// them (the engine's texts replace called numbers by marks); callOrder the accepted numbers in the
// order they were called.
ClaimVerdict checkClaim(const DrawEngine& engine, const std::vector<std::string>& originalCards,
                        const std::vector<int>& callOrder, const std::string& typed);

// The same for the card at a known position of the cards in play (Invalid outside them).
ClaimVerdict checkCardAt(const DrawEngine& engine, const std::vector<std::string>& originalCards,
                         const std::vector<int>& callOrder, std::size_t index);

// The verdict line shown to the operator (English or French); a checked card is named with its
// holder when it has one.
std::string claimText(const ClaimVerdict& verdict, BallKind kind, bool french, const std::string& holder = {});

// The holder's name as the verdict shows it ("Jeanne Martin"); empty for a card with no holder.
std::string holderName(const std::string& surname, const std::string& firstName);

}  // namespace qv::draw
