// A game file as the out-of-play window reads it: the cards in play and out of play, then taking
// cards out of play and back (with numbers that are no card of the file), and the lists read again.
#include <algorithm>
#include <cstdint>

#include "FuzzFiles.h"
#include "data/IoError.h"
#include "draw/OutOfPlay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = qv::fuzz::writeScratch("Game.dat", data, size);
    qv::draw::PlayLists lists;
    try {
        lists = qv::draw::readPlayLists(path);
    } catch (const qv::IoError&) {
        return 0;
    }
    std::vector<std::string> out = lists.inPlay;
    for (const char* odd : {"00000", "99999", "", "1", "-0001", "0000a", "100000", " 0001"}) out.push_back(odd);
    const auto removed = qv::draw::removeFromPlay(path, out);
    if (removed.error) return 0;
    // Every card listed holds its own record, so every one of them is updated (the odd numbers after
    // them may name a card too).
    if (removed.updated.size() < lists.inPlay.size() ||
        !std::equal(lists.inPlay.begin(), lists.inPlay.end(), removed.updated.begin()))
        __builtin_trap();
    const auto back = qv::draw::setCardsState(path, lists.inPlay, "J");
    if (back.error) return 0;
    try {
        const auto again = qv::draw::readPlayLists(path);
        if (again.inPlay != lists.inPlay || again.outOfPlay.size() != lists.outOfPlay.size()) __builtin_trap();
    } catch (const qv::IoError&) {
    }
    return 0;
}
