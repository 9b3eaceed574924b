/*
 * Keeps the two lists of the preparation window and builds what the draw window is given. load and
 * reload read the in-play and out-of-play lists from the game file and then lay the moves for the
 * coming draw only (tempOut_ and tempIn_) over them, so a reread never loses those moves. move
 * either writes the new state into the file and moves only the cards that were written, or just
 * records the move in the two sets. buildDrawList and makeDrawRequest stand apart from the class:
 * one turns card numbers into card texts, the other packs those texts with the patterns.
 */
#include "distribution/Preparation.h"

#include <algorithm>
#include <unordered_set>

#include "app/Helpers.h"
#include "app/Texts.h"
#include "data/CardRecord.h"
#include "data/GameFile.h"
#include "data/IoError.h"
#include "draw/OutOfPlay.h"
#include "draw/PatternEditor.h"

namespace qv::distribution {

// Only the exact string "P" is permanent; "p", " P" or an empty value all give ThisDrawOnly.
ChangeMode changeModeOf(const std::string& infEchange) {
    return infEchange == "P" ? ChangeMode::Permanent : ChangeMode::ThisDrawOnly;
}

std::string moveQuestion(MoveDirection direction, ChangeMode mode, std::size_t n) {
    const bool out = direction == MoveDirection::Out;
    const bool permanent = mode == ChangeMode::Permanent;
    // The leading text depends on both direction and mode, the trailing one on direction only; for
    // example Out with Permanent gives text 344, then n, then 345.
    const int first = out ? (permanent ? 344 : 343) : (permanent ? 353 : 352);
    return Lgn(first) + std::to_string(n) + Lgn(out ? 345 : 354);
}

void PreparationLists::load(const std::string& gamePath, const FileOpener& opener) {
    // Clearing first drops the previous game's temporary sets, so reload applies nothing of them
    // to the new path.
    clear();
    path_ = gamePath;
    reload(opener);
}

void PreparationLists::reload(const FileOpener& opener) {
    draw::PlayLists lists = draw::readPlayLists(path_, opener);
    in_ = std::move(lists.inPlay);
    out_ = std::move(lists.outOfPlay);
    applyTemporary();
}

void PreparationLists::clear() {
    path_.clear();
    in_.clear();
    out_.clear();
    tempOut_.clear();
    tempIn_.clear();
}

void PreparationLists::applyTemporary() {
    // With no temporary moves the lists keep the order readPlayLists gave; otherwise both lists
    // are rebuilt and sorted.
    if (tempOut_.empty() && tempIn_.empty()) return;
    std::vector<std::string> in, out;
    // A card in tempOut_ leaves the file's in-play list, and one in tempIn_ leaves the out-of-play
    // list; a temporary entry whose card is not in the expected list matches nothing.
    for (auto& c : in_) (tempOut_.count(c) ? out : in).push_back(std::move(c));
    for (auto& c : out_) (tempIn_.count(c) ? in : out).push_back(std::move(c));
    std::sort(in.begin(), in.end());
    std::sort(out.begin(), out.end());
    in_ = std::move(in);
    out_ = std::move(out);
}

PreparationLists::MoveResult PreparationLists::move(MoveDirection direction, const std::vector<std::size_t>& rows,
                                                    ChangeMode mode, const FileOpener& opener,
                                                    const PumpEvents& pumpEvents) {
    MoveResult result;
    std::vector<std::string>& from = direction == MoveDirection::Out ? in_ : out_;
    std::vector<std::string>& to = direction == MoveDirection::Out ? out_ : in_;

    std::vector<std::string> chosen;
    chosen.reserve(rows.size());
    // Rows beyond the source list are skipped without error.
    for (std::size_t r : rows)
        if (r < from.size()) chosen.push_back(from[r]);

    std::vector<std::string> moving;
    if (mode == ChangeMode::Permanent) {
        // Only the cards that setCardsState reports as updated move; the rest stay in the source
        // list.
        const draw::UpdateRun run =
            draw::setCardsState(path_, chosen, direction == MoveDirection::Out ? "E" : "J", opener, pumpEvents);
        moving = run.updated;
        result.skipped = run.skipped;
        result.error = run.error;
        // A written card loses any temporary mark, so a later applyTemporary does not move it
        // back.
        for (const auto& c : moving) {
            tempOut_.erase(c);
            tempIn_.erase(c);
        }
    } else {
        moving = chosen;
        auto& undo = direction == MoveDirection::Out ? tempIn_ : tempOut_;
        auto& keep = direction == MoveDirection::Out ? tempOut_ : tempIn_;
        // Moving a card back undoes its temporary move instead of recording a new one: card 00012
        // in play in the file, moved Out, enters tempOut_; moved In again, it is erased from
        // tempOut_ and nothing is added to tempIn_.
        for (const auto& c : moving)
            if (!undo.erase(c)) keep.insert(c);
    }

    // A hash set keeps the removal linear in the size of the source list.
    const std::unordered_set<std::string> gone(moving.begin(), moving.end());
    std::erase_if(from, [&](const std::string& c) { return gone.count(c) != 0; });
    to.insert(to.end(), moving.begin(), moving.end());
    std::sort(from.begin(), from.end());
    std::sort(to.begin(), to.end());
    result.moved = moving.size();

    // The reload reapplies the temporary sets; if the reread fails too, the lists as updated above
    // are kept and the result is still returned.
    if (result.error || result.skipped) {
        // Show what the file now holds (the moves for this draw only stay applied).
        try {
            reload(opener);
        } catch (const IoError&) {
        }
    }
    return result;
}

std::vector<std::string> buildDrawList(const std::string& gamePath, const std::vector<std::string>& inPlay,
                                       const FileOpener& opener) {
    std::vector<std::string> list;
    list.reserve(inPlay.size());
    GameFile file = GameFile::openForReading(gamePath, opener);
    const std::int64_t count = file.recordCount();
    for (const std::string& number : inPlay) {
        const auto n = StrToIntOpt(number);
        // Record 0 is the header, and numbers at or past the record count are skipped.
        if (!n || *n < 1 || *n >= count) continue;
        CardRecord r = file.read(*n);
        // A record that now holds another card number is left out, so the list may be shorter than
        // inPlay; its order follows inPlay.
        if (r.cardNumber() == number) list.push_back(std::move(r.CardText));
    }
    file.close();
    return list;
}

draw::DrawRequest makeDrawRequest(const std::string& gamePath, bool is75, std::vector<std::string> drawList,
                                  std::optional<std::int32_t> patternA, std::optional<std::int32_t> patternB,
                                  const std::string& storePath, const FileOpener& storeOpener) {
    draw::DrawRequest request;
    request.kind = is75 ? draw::BallKind::SeventyFive : draw::BallKind::Ninety;
    request.cards = std::move(drawList);
    request.gamePath = gamePath;
    // A 90-ball request carries no patterns even when pattern numbers are given.
    if (is75) {
        if (patternA) request.patternA = draw::readPlayablePattern(storePath, *patternA, storeOpener);
        if (patternB) request.patternB = draw::readPlayablePattern(storePath, *patternB, storeOpener);
    }
    return request;
}

}  // namespace qv::distribution
