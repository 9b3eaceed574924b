// A game file as the preparation window reads it: the cards in play and out of play, the range and
// series boxes over those lists, moves for this draw only and for good, then the draw list and what
// the draw window receives (with the patterns of a store, also from the input), played a little.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>

#include "FuzzFiles.h"
#include "app/Helpers.h"
#include "data/IoError.h"
#include "distribution/Preparation.h"
#include "draw/ClaimCheck.h"
#include "draw/DrawEngine.h"

namespace {

void checkSorted(const std::vector<std::string>& list) {
    if (!std::is_sorted(list.begin(), list.end())) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv::distribution;
    FuzzedDataProvider in(data, size);
    // Options as characters, so that every part of the input stays in front of the game file.
    const std::string options = in.ConsumeRandomLengthString(8) + std::string(4, '\0');
    const std::string from = in.ConsumeRandomLengthString(12);
    const std::string to = in.ConsumeRandomLengthString(12);
    const std::string series = in.ConsumeRandomLengthString(64);
    const std::string store = in.ConsumeRandomLengthString(4096);
    const std::string gamePath = qv::fuzz::writeScratch("Game.dat", in.ConsumeRemainingBytesAsString());
    const std::string storePath = qv::fuzz::writeScratch("LstPtrn.dat", store);
    const bool is75 = options[0] & 1;
    const ChangeMode firstMode = (options[0] & 2) ? ChangeMode::Permanent : ChangeMode::ThisDrawOnly;
    const ChangeMode secondMode = (options[0] & 4) ? ChangeMode::Permanent : ChangeMode::ThisDrawOnly;

    PreparationLists lists;
    try {
        lists.load(gamePath);
    } catch (const qv::IoError&) {
        return 0;
    }
    const std::size_t total = lists.inPlay().size() + lists.outOfPlay().size();
    if (auto rows = qv::SelectSeries(from, to, series, lists.inPlay())) {
        const auto moved = lists.move(MoveDirection::Out, *rows, firstMode);
        if (moved.moved > rows->size()) __builtin_trap();
    }
    if (auto rows = qv::SelectSeries(from, to, "", lists.outOfPlay()))
        (void)lists.move(MoveDirection::In, *rows, secondMode);
    // Rows past the end of the list are ignored.
    (void)lists.move(MoveDirection::Out, {0, 1, lists.inPlay().size(), std::size_t(-1)}, ChangeMode::ThisDrawOnly);
    checkSorted(lists.inPlay());
    checkSorted(lists.outOfPlay());
    if (lists.inPlay().size() + lists.outOfPlay().size() != total) __builtin_trap();

    std::vector<std::string> drawList;
    try {
        drawList = buildDrawList(gamePath, lists.inPlay());
    } catch (const qv::IoError&) {
        return 0;
    }
    const std::int32_t patternA = static_cast<std::int8_t>(options[1]);
    const std::int32_t patternB = static_cast<std::int8_t>(options[2]);
    auto request = makeDrawRequest(gamePath, is75, drawList, patternA,
                                   options[3] ? std::optional(patternB) : std::nullopt, storePath);
    const std::vector<std::string> cards = request.cards;
    qv::draw::DrawEngine engine(request.kind, request.cards, {}, request.patternA, request.patternB);
    std::vector<int> calls;
    for (int n : {5, 12, 23, 34, 45, 56, 61, 70, 88, 1, 16, 31}) {
        if (engine.PickNumber(n) == qv::draw::DrawEngine::PickResult::Accepted) calls.push_back(n);
    }
    for (const std::string& card : cards) (void)qv::draw::checkClaim(engine, cards, calls, card.substr(0, 5));
    (void)qv::draw::checkClaim(engine, cards, calls, from);
    return 0;
}
