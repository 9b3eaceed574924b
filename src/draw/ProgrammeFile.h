#pragma once
// The programme of a game's evenings, kept in a small text file of its own beside the game file (the
// game file itself is never touched): "<game name>.programme" for the game "<game name>.dat" (any
// other file name gets ".programme" added, so the programme never takes the place of a game). UTF-8,
// one line per part and per stage, lines ending in "\n" ("\r\n" is read too):
//
//   QUILVANE PROGRAMME 1
//   part <name of the part>              may be empty ("part")
//   stage <stage> <prize text>           the part's stages, in the order they are played; the prize
//                                        text may be empty ("stage line")
//   part ...
//
// Stages: line, two-lines, full-card (90 balls); pattern-a, pattern-b, coverall (75 balls). Texts
// are written with "%XX" in place of '%' and of control characters (line ends included), so a prize
// text may hold any character. The file is written whole through a temporary file renamed over the
// earlier one. A file holding no part is no programme.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/RawFile.h"
#include "draw/DrawEngine.h"
#include "draw/Programme.h"

namespace qv::draw {

// Bounds a real programme never reaches: a file, a part count or a text beyond them is refused.
constexpr std::size_t kMaxProgrammeParts = 100;
constexpr std::size_t kMaxProgrammeText = 400;  // bytes of a name or a prize text
constexpr std::uint64_t kMaxProgrammeFileBytes = 1024 * 1024;

// The programme file of a game file.
std::string programmePath(const std::string& gamePath);

// The stages a game of that kind plays, in their usual order.
std::vector<PrizeStage> stagesOfKind(BallKind kind);
bool stageFitsKind(PrizeStage stage, BallKind kind);

// The whole text of the file for a programme.
std::string programmeText(const Programme& programme);

struct ProgrammeReading {
    enum class Status {
        Absent,          // no file: no programme
        Read,            // programme holds the parts (none for a file without a part)
        Damaged,         // a line not understood (line): the whole file is refused
        OtherKind,       // a stage the game's kind does not play (line)
        UnknownVersion,  // written in a format this program does not know
        TooLarge,        // far larger than any programme: refused unread (error holds the message)
        Unreadable,      // the file could not be read (error holds the reason)
    };
    Status status = Status::Absent;
    Programme programme;
    int line = 0;  // Damaged, OtherKind: the first line refused, from 1
    std::string error;
};

// Reads the programme file at path for a game of that kind. Never throws; a damaged file is
// refused whole and reported.
ProgrammeReading readProgramme(const std::string& path, BallKind kind, const FileOpener& opener = {});

// Writes the programme as the whole file at path. Throws IoError.
void writeProgramme(const std::string& path, const Programme& programme, const FileOpener& opener = {});

// What the organiser is told about a reading that did not give a programme (empty for Absent and Read).
std::string programmeProblemText(const std::string& path, const ProgrammeReading& reading);

// The programme a draw plays from a reading: none without a part (or without a readable file).
// Pattern stages are kept only for the patterns the draw plays; a part left without a stage plays
// the full card (90 balls) or CoverAll (75 balls).
std::optional<Programme> programmeForDraw(const ProgrammeReading& reading, BallKind kind, bool patternA, bool patternB);

// The programme a draw on the game at gamePath plays, read from the game's programme file, and what
// the organiser is told when that file cannot be read (empty otherwise).
struct GameProgramme {
    std::optional<Programme> programme;
    std::string problem;
};
GameProgramme programmeOfGame(const std::string& gamePath, BallKind kind, bool patternA, bool patternB,
                              const FileOpener& opener = {});

}  // namespace qv::draw
