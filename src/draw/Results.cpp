/*
 * Builds the lines of a draw's results and writes them to the results folder as an ANSI file with
 * "\r\n" line ends. resultLines lays out blocks of a header, entries and padding dots: called
 * numbers and full cards, then the two-lines and line winners (90 balls) or pattern winners and
 * all cards (75 balls). SortiTirage checks the folder, names the file after the game and the
 * date-time, and writes it.
 */
#include "draw/Results.h"

#include <algorithm>
#include <filesystem>

#include "app/Clock.h"
#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/Texts.h"
#include "data/Ansi.h"
#include "data/IoError.h"
#include "data/WriteProblem.h"
#include "draw/DrawEngine.h"

namespace qv::draw {
namespace {

using Lines = std::vector<std::string>;

// dots lines of "." pad the block after its entries.
void block(Lines& out, const std::string& header, const Lines& entries, int dots) {
    out.push_back(header);
    out.insert(out.end(), entries.begin(), entries.end());
    out.insert(out.end(), static_cast<std::size_t>(dots), ".");
}

template <typename List>
int count(const List& l) {
    return static_cast<int>(l.size());
}

Lines merged(const Lines& a, const Lines& b) {
    Lines m(a);
    m.insert(m.end(), b.begin(), b.end());
    std::sort(m.begin(), m.end());
    return m;
}

}  // namespace

std::vector<std::string> resultLines(const DrawEngine& e) {
    Lines out;
    const Lines& called = e.DrawnNumbers();
    // Pads to a multiple of 8 lines: 5 numbers give 2 dots (1 + 5 + 2 = 8), and 8 numbers give 7
    // (16 lines).
    block(out, Lgn(490), called, 7 - count(called) % 8);
    block(out, Lgn(491), e.FullCardComplete().ids(), 7 - count(e.FullCardComplete()) % 8);
    if (e.kind() == BallKind::Ninety) {
        // Two-lines winners and full-card near cards share a block, sorted as text ("10" before
        // "9").
        const Lines two = merged(e.TwoLinesComplete().ids(), e.FullCardNear().ids());
        block(out, Lgn(492), two, 7 - count(two) % 8);
        const Lines one = merged(e.LineComplete().ids(), e.TwoLinesNear().ids());
        // Three more dots than the other blocks: 3 entries give 7.
        block(out, Lgn(493), one, 10 - count(one) % 8);
    } else {
        // Counts one line more: 2 winners give 5 dots and 7 winners give 8.
        if (e.PatternA()) block(out, "ptrn A", e.PatternAWinners().ids(), 8 - (count(e.PatternAWinners()) + 1) % 8);
        if (e.PatternB()) block(out, "ptrn B", e.PatternBWinners().ids(), 8 - (count(e.PatternBWinners()) + 1) % 8);
        Lines cards = e.AllCards();
        std::sort(cards.begin(), cards.end());
        block(out, "Cards", cards, 7 - count(cards) % 8);
    }
    return out;
}

std::string resultsFileName(const std::string& gameFilePath, const std::string& longDateTime) {
    const std::string game = pathToUtf8(pathFromUtf8(gameFilePath).filename());
    return game + " Date " + TraiteNomFicResult(longDateTime) + ".txt";
}

ResultsFile resultsOf(const DrawEngine& engine, const std::string& gameFilePath, const std::string& longDateTime) {
    ResultsFile r;
    const std::string name = resultsFileName(gameFilePath, longDateTime);
    // The title is the file name without ".txt".
    r.title = name.substr(0, name.size() - 4);
    r.lines = resultLines(engine);
    return r;
}

void writeResultsFile(ResultsFile& r, const std::string& folder, const FileOpener& opener) {
    std::error_code ec;
    // Thrown here, while SortiTirage reports the same case as a message.
    if (folder.empty() || !std::filesystem::is_directory(pathFromUtf8(folder), ec))
        throw IoError("no results folder " + folder);
    std::string bytes;
    for (const std::string& l : r.lines) {
        bytes += toAnsi(l);
        bytes += "\r\n";
    }
    const std::string path = joinPath(folder, r.title + ".txt");
    writeWholeFile(path, bytes, opener);
    // Set only once the write has returned.
    r.path = path;
}

int resultsWriteProblem(const std::string& folder, const std::string& fileName) {
    return writeProblem(folder, fileName);
}

std::optional<ResultsFile> SortiTirage(const DrawEngine& engine, const std::string& gameFilePath,
                                       const std::string& resultsFolder, Clock& clock, Messages& messages,
                                       const FileOpener& opener) {
    std::error_code ec;
    // A missing folder is shown through messages and gives nothing; failures while writing are
    // thrown from writeResultsFile.
    if (resultsFolder.empty() || !std::filesystem::is_directory(pathFromUtf8(resultsFolder), ec)) {
        messages.plain(Lgn(462));
        return std::nullopt;
    }
    ResultsFile r = resultsOf(engine, gameFilePath, clock.longDateTime());
    writeResultsFile(r, resultsFolder, opener);
    return r;
}

}  // namespace qv::draw
