// A programme file as the preparation window, the programme window and the hub's resume read it: for
// either kind of game. A programme that is read is written again and must read back the same.
#include <cstdint>

#include "FuzzFiles.h"
#include "draw/ProgrammeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv::draw;
    const std::string path = qv::fuzz::writeScratch("Game.programme", data, size);
    for (BallKind kind : {BallKind::Ninety, BallKind::SeventyFive}) {
        const ProgrammeReading reading = readProgramme(path, kind);
        (void)programmeProblemText(path, reading);
        const auto played = programmeForDraw(reading, kind, true, false);
        if (reading.status != ProgrammeReading::Status::Read) {
            if (played) __builtin_trap();
            continue;
        }
        if (reading.programme.parts.size() > kMaxProgrammeParts) __builtin_trap();
        for (const ProgrammePart& part : reading.programme.parts)
            for (const ProgrammeStage& s : part.stages)
                if (!stageFitsKind(s.stage, kind)) __builtin_trap();
        const std::string again = qv::fuzz::writeScratch("Again.programme", programmeText(reading.programme));
        const ProgrammeReading back = readProgramme(again, kind);
        if (back.status != ProgrammeReading::Status::Read || !(back.programme == reading.programme)) __builtin_trap();
    }
    return 0;
}
