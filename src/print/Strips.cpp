/*
 * Works out the strips of a game and hands cards out or takes them back. readStripLists decodes
 * only the records that can be strip cards, and buildStripLists checks that they form every strip
 * in order, then sorts each strip into available, unavailable or distributed, with at most one
 * note per strip. cardsOfStrips maps chosen strips back to card numbers, which handOutCards and
 * takeBackCards rewrite through one update pass of the file.
 */
#include "print/Strips.h"

#include <algorithm>
#include <utility>

#include "app/Helpers.h"
#include "app/Texts.h"
#include "data/GameFile.h"

namespace qv::print {

namespace {

std::string stripName(int s) {
    // Strip names are the 1-based strip index given leading zeros to three characters, so strip 12
    // is "012".
    return AddLeadingZeros(std::to_string(s), 3);
}

template <class Change>
std::vector<std::string> updateCards(const std::string& path, const std::vector<std::string>& cards,
                                     const PumpEvents& pumpEvents, const FileOpener& opener, Change change) {
    std::vector<std::string> done;
    GameFile game = GameFile::openForUpdate(path, opener);
    for (const std::string& number : cards) {
        // pump runs before every card, so the caller's events are handled between updates; only
        // numbers updateCard accepts are returned.
        pump(pumpEvents);
        if (game.updateCard(number, change)) done.push_back(number);
    }
    game.close();
    return done;
}

}  // namespace

bool isStripCard(const CardRecord& r) {
    return r.StripNo.size() == 3 && r.CardText.rfind("00000", 0) != 0;
}

StripLists buildStripLists(const std::vector<CardRecord>& records) {
    StripLists out;
    std::vector<const CardRecord*> strip;
    for (const CardRecord& r : records)
        if (isStripCard(r)) strip.push_back(&r);
    if (strip.empty()) return out;
    for (const CardRecord* r : strip) out.stripCards.push_back(r->cardNumber());

    const std::size_t expected = static_cast<std::size_t>(kStrips) * kCardsPerStrip;
    // The strip cards must be exactly kStrips × kCardsPerStrip in record order, card i carrying
    // strip i / kCardsPerStrip + 1; anything else reports Incomplete and sorts no strips, though
    // stripCards is already filled.
    bool whole = strip.size() == expected;
    for (std::size_t i = 0; whole && i < strip.size(); ++i)
        whole = strip[i]->StripNo == stripName(static_cast<int>(i / kCardsPerStrip) + 1);
    if (!whole) {
        out.check = StripCheck::Incomplete;
        return out;
    }
    out.check = StripCheck::Ok;
    for (int s = 0; s < kStrips; ++s) {
        const CardRecord* issuedAlone = nullptr;  // printed as a single card
        const CardRecord* outAlone = nullptr;     // in play without the rest of its strip, or sold alone
        const CardRecord* firstInPlay = nullptr;
        int inPlay = 0;
        for (int i = 0; i < kCardsPerStrip; ++i) {
            const CardRecord* r = strip[static_cast<std::size_t>(s * kCardsPerStrip + i)];
            if (!issuedAlone && issuedOnItsOwn(*r)) issuedAlone = r;
            // Generated and issued cards count as not out; every other state counts as in play for
            // the strip.
            if (r->State == kStateGenerated || r->State == kStateIssued) continue;
            ++inPlay;
            if (!firstInPlay) firstInPlay = r;
            // A direct sale dates the cards it sells; a strip handed out whole is never dated.
            if (!outAlone && !Trim(r->DateText).empty()) outAlone = r;
        }
        // A strip only partly out with no dated card is still noted, naming its first card out; a
        // strip wholly out and undated gets no 804 note.
        if (!outAlone && inPlay > 0 && inPlay < kCardsPerStrip) outAlone = firstInPlay;
        const std::string name = stripName(s + 1);
        // A card issued alone takes precedence: its 803 note replaces any 804 note.
        if (issuedAlone)
            out.notes.push_back({name, 803, issuedAlone->cardNumber()});
        else if (inPlay > 0 && outAlone)
            out.notes.push_back({name, 804, outAlone->cardNumber()});
        // Any card out makes the strip distributed; otherwise a strip with a card issued alone is
        // unavailable and the rest are available.
        if (inPlay > 0)
            out.distributed.push_back(name);
        else
            (issuedAlone ? out.unavailable : out.available).push_back(name);
    }
    return out;
}

bool issuedOnItsOwn(const CardRecord& r) {
    return r.StubFlag == "C" || r.StubFlag == "N";
}

const StripNote* noteOf(const StripLists& lists, const std::string& strip) {
    for (const StripNote& n : lists.notes)
        if (n.strip == strip) return &n;
    return nullptr;
}

std::string stripsQuestionText(const std::vector<std::string>& strips) {
    return LgnWith(802, stripRanges(strips));
}

std::string stripRanges(const std::vector<std::string>& strips) {
    std::string out;
    for (std::size_t i = 0; i < strips.size();) {
        std::size_t j = i;
        // Extends the run while each next strip is the previous number plus one; an unparsable
        // number ends it, so "001","002","003","005" gives "001-003, 005".
        while (j + 1 < strips.size()) {
            const auto a = StrToIntOpt(strips[j]), b = StrToIntOpt(strips[j + 1]);
            if (!a || !b || *b != *a + 1) break;
            ++j;
        }
        if (!out.empty()) out += ", ";
        out += strips[i];
        if (j > i) out += "-" + strips[j];
        i = j + 1;
    }
    return out;
}

StripLists readStripLists(const std::string& path, const FileOpener& opener) {
    // Only the strip cards count, and only a record whose strip number holds one to three stored
    // characters can read as three characters (a stored character is one to three bytes in memory):
    // every other record is passed over undecoded, so a game without strips costs one plain read.
    std::vector<CardRecord> stripCards;
    GameFile game = GameFile::openForReading(path, opener);
    game.scanBytes([&](std::int64_t, const std::uint8_t* bytes) {
        const std::uint8_t stored = bytes[CardRecord::kStripNo.offset];
        if (stored >= 1 && stored <= 3) {
            CardRecord r = CardRecord::fromBytes(bytes);
            if (isStripCard(r)) stripCards.push_back(std::move(r));
        }
        return true;
    });
    game.close();
    return buildStripLists(stripCards);
}

std::vector<std::string> stripsOf(GameFile& game, const std::vector<std::string>& cards) {
    std::vector<std::string> strips;
    for (const std::string& number : cards) {
        const auto n = StrToIntOpt(number);
        // Numbers that do not parse or fall outside 1 to recordCount − 1 are skipped before
        // reading.
        if (!n || *n < 1 || *n >= game.recordCount()) continue;
        const CardRecord r = game.read(*n);
        // The record must hold the very card asked for; the result is the strip numbers sorted,
        // each once.
        if (r.cardNumber() == number && isStripCard(r)) strips.push_back(r.StripNo);
    }
    std::sort(strips.begin(), strips.end());
    strips.erase(std::unique(strips.begin(), strips.end()), strips.end());
    return strips;
}

std::vector<std::string> cardsOfStrips(const StripLists& lists, const std::vector<std::string>& strips) {
    std::vector<std::string> out;
    // Indexing by strip position relies on the whole-strips check, so without Ok no cards are
    // returned.
    if (lists.check != StripCheck::Ok) return out;
    for (const std::string& s : strips) {
        const auto n = StrToIntOpt(s);
        if (!n || *n < 1 || *n > kStrips) continue;
        // Strip "003" starts at index 2 × kCardsPerStrip of stripCards; unparsable or out-of-range
        // strips are skipped.
        const std::size_t first = static_cast<std::size_t>(*n - 1) * kCardsPerStrip;
        for (int i = 0; i < kCardsPerStrip; ++i) out.push_back(lists.stripCards[first + static_cast<std::size_t>(i)]);
    }
    return out;
}

void applyHandOut(CardRecord& r, const StripHandOut& h) {
    r.setHolder(h.holder);
    r.State = std::string(kStateInPlay);
    // Without writeLines both info lines are emptied, not left as they were.
    r.CardInfo1 = h.writeLines ? padInfo(h.line1) : std::string();
    r.CardInfo2 = h.writeLines ? padInfo(h.line2) : std::string();
}

void applyTakeBack(CardRecord& r) {
    r.clearHolder();
    // Taking back returns the card to the issued state with no holder and empty info lines.
    r.State = std::string(kStateIssued);
    r.CardInfo1.clear();
    r.CardInfo2.clear();
}

std::vector<std::string> handOutCards(const std::string& path, const std::vector<std::string>& cards,
                                      const StripHandOut& handOut, const PumpEvents& pumpEvents,
                                      const FileOpener& opener) {
    return updateCards(path, cards, pumpEvents, opener, [&](CardRecord& r) { applyHandOut(r, handOut); });
}

std::vector<std::string> takeBackCards(const std::string& path, const std::vector<std::string>& cards,
                                       const PumpEvents& pumpEvents, const FileOpener& opener) {
    return updateCards(path, cards, pumpEvents, opener, [](CardRecord& r) { applyTakeBack(r); });
}

}  // namespace qv::print
