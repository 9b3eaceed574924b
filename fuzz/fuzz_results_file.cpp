// A results file as the results window reads it: the game's results files, their lines, and the
// detailed list of the winning cards, which also reads the game file.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

#include "FuzzFiles.h"
#include "data/IoError.h"
#include "draw/ResultsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string results = in.ConsumeRandomLengthString(size);
    const std::string game = in.ConsumeRemainingBytesAsString();
    const std::string resultsPath = qv::fuzz::writeScratch("Game.dat Date 12-12-2026 21-00-00.txt", results);
    const std::string gamePath = qv::fuzz::writeScratch("Game.dat", game);

    (void)qv::draw::resultsFilesOf(qv::fuzz::scratchFolder().string(), "Game.dat");
    try {
        const auto lines = qv::draw::readResultsFile(resultsPath);
        for (const auto& line : lines) (void)qv::draw::cellsByRow(line);
        (void)qv::draw::detailedResultLines(lines, gamePath);
    } catch (const qv::IoError&) {
    }
    return 0;
}
