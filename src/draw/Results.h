#pragma once
// The results of a draw session: the blocks of the results file, its name, and writing it.
#include <optional>
#include <string>
#include <vector>

#include "data/RawFile.h"

namespace qv {

class Clock;
class Messages;

namespace draw {

class DrawEngine;

// The lines of the results file, block after block, each block a header, its entries and "." lines.
// 90 balls: called numbers, full cards, two lines (with the cards one short of the full card), one
// line (with the cards one short of two lines). 75 balls: called numbers, full cards, the winners of
// each chosen pattern, every card in play.
std::vector<std::string> resultLines(const DrawEngine& engine);

// "<game file name with extension> Date <date and time>.txt", the ":" of the date made "-" and its
// "." removed.
std::string resultsFileName(const std::string& gameFilePath, const std::string& longDateTime);

struct ResultsFile {
    std::string path;                // the file written
    std::string title;               // its name without ".txt", the title of the printed table
    std::vector<std::string> lines;  // what was written, for the table printing
};

// The results file of the session, not yet written (path empty): its name from the game file and the
// date and time, its title and its lines.
ResultsFile resultsOf(const DrawEngine& engine, const std::string& gameFilePath, const std::string& longDateTime);

// Writes r into folder as a whole file (Windows-1252, CR LF, replacing a file of that name) and sets
// r.path. Throws qv::IoError (a missing folder included) after leaving any earlier file of that name
// as it was.
void writeResultsFile(ResultsFile& r, const std::string& folder, const FileOpener& opener = {});

// Why the results file called fileName could not be written into folder, as a text number: 759 the
// folder does not exist, 760 the name is too long for the system, 761 the folder cannot be written,
// 762 otherwise (a full disk, a failing device).
int resultsWriteProblem(const std::string& folder, const std::string& fileName);

// End of session: writes the results file into resultsFolder (Windows-1252, CR LF, replacing a file of
// that name). A missing folder shows text 462 and writes nothing: the session goes on. A failed write
// throws qv::IoError after leaving any earlier file of that name as it was.
std::optional<ResultsFile> SortiTirage(const DrawEngine& engine, const std::string& gameFilePath,
                                       const std::string& resultsFolder, Clock& clock, Messages& messages,
                                       const FileOpener& opener = {});

}  // namespace draw
}  // namespace qv
