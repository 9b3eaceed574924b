#pragma once
// The cash close as the takings window shows, prints and exports it: the rows per desk and means of
// payment, per tariff line, the free cards, the cancelled sales and, per desk, the cash expected,
// counted and the difference.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/Takings.h"

namespace qv::sale {

// What was counted in each desk's cash box (none: not counted yet).
using CountedCash = std::map<std::string, std::optional<Cents>>;

// The cash close as rows of fields, blocks separated by an empty row.
std::vector<std::vector<std::string>> takingsRows(const Takings& takings, const CountedCash& counted);

// The lines of the printed cash close (tab-separated columns), in the edition's words and money.
std::vector<std::string> takingsLines(const Takings& takings, const CountedCash& counted);

// The same as a CSV file for spreadsheets (see app/Csv.h).
std::string takingsCsv(const Takings& takings, const CountedCash& counted, bool french);

// Where the CSV goes: beside the game's results, "<game name> takings.csv" in the edition's words.
std::string takingsCsvPath(const std::string& resultsFolder, const std::string& gameFileName);

}  // namespace qv::sale
