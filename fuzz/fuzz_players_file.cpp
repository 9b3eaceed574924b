// A players base as the players window and distribution read it.
#include <cstdint>

#include "FuzzFiles.h"
#include "data/IoError.h"
#include "data/PlayersFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input is written as Base.dat, so listPlayerBases finds it among the scratch folder's
    // files.
    const std::string path = qv::fuzz::writeScratch("Base.dat", data, size);
    (void)qv::listPlayerBases(qv::fuzz::scratchFolder().string());
    try {
        const std::int64_t count = qv::playerCount(path);
        for (const auto& player : qv::listLivePlayers(path)) (void)qv::readPlayer(path, player.Id);
        // The ids probe both ends and one past the last player. With a count of 0 they are -1, 0,
        // 0 and -1. The inner try block lets each id fail on its own.
        for (std::int32_t id : {-1, 0, static_cast<std::int32_t>(count), static_cast<std::int32_t>(count - 1)}) {
            try {
                (void)qv::readPlayerRecord(path, id);
            } catch (const qv::IoError&) {
            }
        }
    } catch (const qv::IoError&) {
    }
    return 0;
}
