#include "print/Strips.h"

#include <algorithm>

#include "app/Helpers.h"
#include "data/GameFile.h"

namespace qv::print {

namespace {

std::string stripName(int s) {
    return AddLeadingZeros(std::to_string(s), 3);
}

template <class Change>
std::vector<std::string> updateCards(const std::string& path, const std::vector<std::string>& cards,
                                     const PumpEvents& pumpEvents, const FileOpener& opener, Change change) {
    std::vector<std::string> done;
    GameFile game = GameFile::openForUpdate(path, opener);
    for (const std::string& number : cards) {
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
    bool whole = strip.size() == expected;
    for (std::size_t i = 0; whole && i < strip.size(); ++i)
        whole = strip[i]->StripNo == stripName(static_cast<int>(i / kCardsPerStrip) + 1);
    if (!whole) {
        out.check = StripCheck::Incomplete;
        return out;
    }
    out.check = StripCheck::Ok;
    for (int s = 0; s < kStrips; ++s) {
        bool handedOut = false;
        for (int i = 0; i < kCardsPerStrip; ++i) {
            const std::string& st = strip[static_cast<std::size_t>(s * kCardsPerStrip + i)]->State;
            if (st != kStateGenerated && st != kStateIssued) handedOut = true;
        }
        (handedOut ? out.distributed : out.available).push_back(stripName(s + 1));
    }
    return out;
}

StripLists readStripLists(const std::string& path, const FileOpener& opener) {
    GameFile game = GameFile::openForReading(path, opener);
    std::vector<CardRecord> records = game.readAll();
    game.close();
    return buildStripLists(records);
}

std::vector<std::string> cardsOfStrips(const StripLists& lists, const std::vector<std::string>& strips) {
    std::vector<std::string> out;
    if (lists.check != StripCheck::Ok) return out;
    for (const std::string& s : strips) {
        const auto n = StrToIntOpt(s);
        if (!n || *n < 1 || *n > kStrips) continue;
        const std::size_t first = static_cast<std::size_t>(*n - 1) * kCardsPerStrip;
        for (int i = 0; i < kCardsPerStrip; ++i) out.push_back(lists.stripCards[first + static_cast<std::size_t>(i)]);
    }
    return out;
}

void applyHandOut(CardRecord& r, const StripHandOut& h) {
    r.setHolder(h.holder);
    r.State = std::string(kStateInPlay);
    r.CardInfo1 = h.writeLines ? padInfo(h.line1) : std::string();
    r.CardInfo2 = h.writeLines ? padInfo(h.line2) : std::string();
}

void applyTakeBack(CardRecord& r) {
    r.clearHolder();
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
