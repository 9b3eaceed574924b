/*
 * Lays out the takings as a grid of string rows, then renders that grid either as tab-separated
 * lines or as CSV text. The grid has one row per desk and payment with a total row, one row per
 * tariff line, lines for free cards, cancelled sales and typed amounts, and one row per desk
 * comparing the expected cash with the counted cash. Empty rows separate these sections.
 */
#include "distribution/TakingsReport.h"

#include "app/Csv.h"
#include "app/Helpers.h"
#include "app/Paths.h"
#include "app/Texts.h"

namespace qv::sale {

std::vector<std::vector<std::string>> takingsRows(const Takings& t, const CountedCash& counted) {
    std::vector<std::vector<std::string>> rows;
    rows.push_back({Lgn(1127), Lgn(1125), Lgn(1149), Lgn(1119), Lgn(1151)});
    for (const TakingsRow& r : t.rows)
        rows.push_back(
            {r.desk, paymentName(r.payment), std::to_string(r.sales), std::to_string(r.cards), moneyText(r.amount)});
    // The total amount is placed in the fifth column, so it lines up with the amount column of the
    // rows above.
    rows.push_back({LgnWith(1157, std::to_string(t.sales), std::to_string(t.cards)), "", "", "", moneyText(t.total)});
    rows.push_back({});
    rows.push_back({Lgn(1152), Lgn(1153), Lgn(1151)});
    for (const TariffLineTakings& l : t.lines)
        rows.push_back(
            {tariffLineName(l.line) + " " + moneyText(l.line.price), std::to_string(l.times), moneyText(l.amount)});
    rows.push_back({});
    rows.push_back({LgnWith(1154, std::to_string(t.freeCards), std::to_string(t.freeSales))});
    rows.push_back({LgnWith(1155, std::to_string(t.cancelledSales), std::to_string(t.cancelledCards)), "", "", "",
                    moneyText(t.cancelledAmount)});
    rows.push_back({LgnWith(1156, std::to_string(t.typedSales), moneyText(t.typedDifference))});
    rows.push_back({});
    rows.push_back({Lgn(1127), Lgn(1158), Lgn(1159), Lgn(1160)});
    for (const DeskCash& d : t.cash) {
        const auto it = counted.find(d.desk);
        // A desk missing from counted, or counted without a value, shows only the expected cash;
        // otherwise the difference is counted minus expected, so 11500 counted against 12000
        // expected gives -500 cents before moneyText formats it.
        if (it == counted.end() || !it->second)
            rows.push_back({d.desk, moneyText(d.expected), "", ""});
        else
            rows.push_back(
                {d.desk, moneyText(d.expected), moneyText(*it->second), moneyText(*it->second - d.expected)});
    }
    return rows;
}

std::vector<std::string> takingsLines(const Takings& takings, const CountedCash& counted) {
    std::vector<std::string> lines;
    for (const auto& row : takingsRows(takings, counted)) {
        std::string line;
        // Tabs go only between cells, so an empty section row becomes an empty line and no line
        // ends with a tab.
        for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "\t" : "") + row[i];
        lines.push_back(line);
    }
    return lines;
}

std::string takingsCsv(const Takings& takings, const CountedCash& counted, bool french) {
    const char sep = csvSeparator(french);
    // kCsvStart is placed before the first row, and the french flag chooses the separator that
    // every row uses.
    std::string out = kCsvStart;
    for (const auto& row : takingsRows(takings, counted)) out += csvRow(row, sep);
    return out;
}

std::string takingsCsvPath(const std::string& resultsFolder, const std::string& gameFileName) {
    std::string base = gameFileName;
    // A trailing ".dat" is cut only when its case matches and something remains before it:
    // "game.dat" gives "game", while ".dat" and "game.DAT" stay whole before text 1167 and ".csv"
    // are added.
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".dat") == 0) base.resize(base.size() - 4);
    return joinPath(resultsFolder, base + Lgn(1167) + ".csv");
}

}  // namespace qv::sale
