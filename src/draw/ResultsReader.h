#pragma once
// Reading results files back: which files belong to a game, their lines, and the detailed list of the
// winning cards with their numbers and holders.
#include <cstdint>
#include <string>
#include <vector>

#include "data/RawFile.h"

namespace qv::draw {

// The file names of folder that end in ".txt" and begin with the game's file name (".dat" included),
// sorted by name as the lists sort them. Folders are never listed; an absent folder lists nothing.
std::vector<std::string> resultsFilesOf(const std::string& folder, const std::string& gameFileName);

// A results file of a 10 000-card session is well under a megabyte; a larger file than this is refused.
inline constexpr std::uint64_t kMaxResultsFileBytes = 32u << 20;

// The lines of a results file (Windows-1252, lines ended by CR LF or LF), in UTF-8. A line ending
// the file does not add an empty line. Throws qv::FileTooLarge for a file of more than
// kMaxResultsFileBytes (nothing is read), qv::IoError when the file cannot be read.
std::vector<std::string> readResultsFile(const std::string& path);

// The cells of a card text (card number first, then the cells, comma separated) row by row: each cell
// preceded by "." and each row closed by ".-". 27 cells are three rows of nine (cell 3(c - 1) + r); 25
// cells are five rows of five (cell 5(c - 1) + r) with the free centre written "FREE".
std::string cellsByRow(const std::string& cardText);

// The detailed list: one line per winning card of the results lines, "<section> > <card number>  >
// <cells by row>  >  <holder's surname>". The sections are the full-card block (texts 374), the two-
// lines and one-line blocks (375, 376) and the pattern blocks ("ptrn A", "ptrn B"); their headers are
// recognised in both languages. The called numbers and the list of every card in play give no line, and
// neither does a card number that the game file does not hold. Throws qv::IoError when the game file
// cannot be read.
std::vector<std::string> detailedResultLines(const std::vector<std::string>& lines, const std::string& gameFilePath,
                                             const FileOpener& opener = {});

}  // namespace qv::draw
