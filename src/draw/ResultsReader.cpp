/*
 * Lists a game's results files in a folder, reads one back as UTF-8 lines, and turns its winner
 * blocks into detailed lines. readResultsFile checks the size once before reading and again after
 * each block it reads. detailedResultLines tracks the current block with sectionOf: a header sets
 * or clears the section. Each card-number line under a section is read from the game file by
 * record number, checked against that record's card text, and laid out by cellsByRow.
 */
#include "draw/ResultsReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "app/Helpers.h"
#include "app/Paths.h"
#include "app/Texts.h"
#include "app/TextsTable.h"
#include "data/Ansi.h"
#include "data/GameCatalogue.h"
#include "data/GameFile.h"
#include "data/IoError.h"

namespace qv::draw {
namespace {

// Both wordings of a text of the table (the block headers carry no edition words).
bool isText(const std::string& line, int n) {
    // The whole table is scanned rather than indexed by n, so any entry carrying n can match, and
    // a missing wording is skipped.
    for (std::size_t i = 0; i < kTextTableSize; ++i) {
        const TextEntry& e = kTextTable[i];
        if (e.n != n) continue;
        if ((e.en && line == e.en) || (e.fr && line == e.fr)) return true;
    }
    return false;
}

// Accepts only lines made of digits, three to nine of them, so a shorter digit line such as "12"
// is never taken for a card.
bool isCardNumber(const std::string& line) {
    return line.size() > 2 && line.size() <= 9 &&
           std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The section a header line opens: its label, or an empty optional for a block that lists no winners.
// Returns false when the line is not a header.
bool sectionOf(const std::string& line, std::optional<std::string>& section) {
    // Only texts 491 to 493 and the pattern headers open a section that lists winners; text 490
    // and "Cards" clear it, so the lines under them give nothing.
    if (isText(line, 491)) {
        section = Lgn(374);
    } else if (isText(line, 492)) {
        section = Lgn(375);
    } else if (isText(line, 493)) {
        section = Lgn(376);
    } else if (line == "ptrn A" || line == "ptrn B") {
        section = line;
    } else if (isText(line, 490) || line == "Cards") {
        section.reset();
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> resultsFilesOf(const std::string& folder, const std::string& gameFileName) {
    std::vector<std::string> names;
    // An empty game name would match every ".txt" file, so empty inputs list nothing.
    if (folder.empty() || gameFileName.empty()) return names;
    std::error_code ec;
    // The error code ends the loop without throwing on an absent or unreadable folder, and the
    // names gathered so far are kept.
    for (std::filesystem::directory_iterator it(pathFromUtf8(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        // An entry whose type cannot be read is not treated as a folder.
        if (it->is_directory(typeEc)) continue;
        const auto& p = it->path();
        if (p.extension() != ".txt") continue;
        const std::string name = pathToUtf8(p.filename());
        // compare returns 0 only when name begins with the whole of gameFileName; a shorter name
        // compares unequal.
        if (name.compare(0, gameFileName.size(), gameFileName) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), gameNameLess);
    return names;
}

std::vector<std::string> readResultsFile(const std::string& path) {
    std::ifstream in(pathFromUtf8(path), std::ios::binary);
    if (!in) throw IoError("cannot open file " + path);
    std::error_code ec;
    // A failing size query is not fatal, because the block loop below still bounds what is read.
    const std::uintmax_t size = std::filesystem::file_size(pathFromUtf8(path), ec);
    if (!ec) refuseLargerThan(size, kMaxResultsFileBytes, path);
    // Read by blocks, bounded all the same: a file that grows while it is read is refused too.
    std::string bytes;
    char block[1 << 16];
    // The condition also takes the last, partial block: read fails there, but gcount is above
    // zero.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
        refuseLargerThan(bytes.size(), kMaxResultsFileBytes, path);
    }
    // End of file sets failbit, not badbit, so only a real read error throws here.
    if (in.bad()) throw IoError("cannot read file " + path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        // For "a\r\nb" the first pass gives "a" and jumps past the "\n"; the unterminated "b" ends
        // at bytes.size().
        const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos) end = bytes.size();
        std::size_t stop = end;
        // Only one CR right before the LF is removed, and the stop > start test keeps an empty
        // line empty.
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.push_back(fromAnsi(std::string_view(bytes).substr(start, stop - start)));
        start = next;
    }
    return lines;
}

std::string cellsByRow(const std::string& cardText) {
    std::vector<std::string> cells;
    // The text before the first comma is the card number and is not a cell.
    std::size_t start = cardText.find(',');
    while (start != std::string::npos) {
        const std::size_t end = cardText.find(',', start + 1);
        cells.push_back(
            Trim(cardText.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1)));
        start = end;
    }
    // Any count other than 25 is laid out as 3 by 9: missing cells come out empty, and cells
    // beyond the grid are not written.
    const bool seventyFive = cells.size() == 25;
    const std::size_t rows = seventyFive ? 5 : 3, columns = seventyFive ? 5 : 9;
    std::string out;
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            // Cells are stored column by column, so for a 90-ball card, row 1 of column 2 (both
            // counted from 0) is k = 2*3 + 1 = 7.
            const std::size_t k = c * rows + r;
            std::string cell = k < cells.size() ? cells[k] : std::string();
            if (seventyFive && cell == "ZZ") cell = "FREE";
            out += "." + cell;
        }
        out += ".-";
    }
    return out;
}

std::vector<std::string> detailedResultLines(const std::vector<std::string>& lines, const std::string& gameFilePath,
                                             const FileOpener& opener) {
    std::vector<std::string> out;
    GameFile game = GameFile::openForReading(gameFilePath, opener);
    // Only record numbers from 1 to records - 1 are read; any other number is skipped.
    const std::int64_t records = game.recordCount();
    std::optional<std::string> section;
    for (const std::string& raw : lines) {
        const std::string line = Trim(raw);
        // sectionOf must run first so that a header updates the section; every line met while no
        // section is set is skipped.
        if (sectionOf(line, section) || !section || !isCardNumber(line)) continue;
        const std::int64_t n = std::stoll(line);
        if (n < 1 || n >= records) continue;
        const CardRecord record = game.read(n);
        // The record must start with the same text as the line, so "0042" parses to 42 but is
        // skipped unless record 42's text starts with "0042".
        if (record.CardText.compare(0, line.size(), line) != 0) continue;
        out.push_back(*section + " > " + line + "  >  " + cellsByRow(record.CardText) + "  >  " + record.Surname);
    }
    game.close();
    return out;
}

}  // namespace qv::draw
