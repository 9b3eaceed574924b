/*
 * Reads the card series typed in the "from", "to" and series boxes into number ranges, or refuses
 * them with a text number and the wrong part, then turns a reading into positions in a list of
 * card numbers. readSeries splits the series into items with seriesItems, reads each with readItem
 * and cardNumber, and puts the "from"-"to" range first. seriesPositions takes only a reading with
 * status Read. The help texts are built from the same shared examples, and describeCards writes
 * each example's cards.
 */
#include "app/CardSeries.h"

#include <algorithm>
#include <unordered_map>

#include "app/Helpers.h"
#include "app/Texts.h"

namespace qv {
namespace {

bool isSeparator(char c) {
    // Every control character counts as a separator as well as the space, but only space and tab
    // are taken out around a dash.
    return c == ';' || c == '.' || c == ',' || static_cast<unsigned char>(c) <= ' ';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A card number, or the text number of what is wrong with it.
int cardNumber(const std::string& text, int& problem) {
    if (!allDigits(text)) {
        problem = 1204;
        return 0;
    }
    // Leading zeros are dropped first, so "00007" reads as 7; "0000" leaves nothing and is refused
    // with 1202, so no box ever reads as card 0.
    const std::string digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
    // The length test comes before std::stoi so that a long run of digits such as "123456789012"
    // is refused with 1202 and never overflows; "10001" is refused as above kSeriesTop.
    if (digits.empty() || digits.size() > 5 || std::stoi(digits) > kSeriesTop) {
        problem = 1202;
        return 0;
    }
    return std::stoi(digits);
}

// One number or range; false with the problem set when it cannot be read.
bool readItem(const std::string& item, SeriesReading& out) {
    const std::size_t dash = item.find('-');
    int problem = 0;
    if (dash == std::string::npos) {
        const int n = cardNumber(item, problem);
        if (problem) {
            out.problem = problem;
            out.wrongPart = item;
            return false;
        }
        out.ranges.emplace_back(n, n);
        return true;
    }
    const std::string a = item.substr(0, dash), b = item.substr(dash + 1);
    // "12-" or "-5" gives 1203; a second dash, as in "1-2-3", gives 1204.
    if (a.empty() || b.empty() || b.find('-') != std::string::npos) {
        out.problem = a.empty() || b.empty() ? 1203 : 1204;
        out.wrongPart = item;
        return false;
    }
    for (const std::string* side : {&a, &b}) {
        cardNumber(*side, problem);
        if (problem) {
            out.problem = problem;
            // A side that is not digits names the whole item; a side out of range names only that
            // side, e.g. "5-20000" names "20000".
            out.wrongPart = problem == 1204 ? item : *side;
            return false;
        }
    }
    int lo = cardNumber(a, problem), hi = cardNumber(b, problem);
    // A range typed high first is accepted: "30-25" is stored as (25, 30).
    if (lo > hi) std::swap(lo, hi);
    out.ranges.emplace_back(lo, hi);
    return true;
}

// The items of a series: split at the separators, with blanks around a dash taken out first so
// that "12 - 20" is one range.
std::vector<std::string> seriesItems(const std::string& series) {
    std::string text;
    for (std::size_t i = 0; i < series.size(); ++i) {
        const char c = series[i];
        if (isBlank(c)) {
            std::size_t j = i;
            while (j < series.size() && isBlank(series[j])) ++j;
            // A run of blanks is dropped when a dash follows it or has just been written: "12 -
            // 20" becomes "12-20", while "12 20" keeps its blank and gives two items.
            const bool nearDash = (j < series.size() && series[j] == '-') || (!text.empty() && text.back() == '-');
            if (nearDash) {
                i = j - 1;
                continue;
            }
        }
        text.push_back(c);
    }
    std::vector<std::string> items;
    std::string item;
    for (char c : text) {
        if (isSeparator(c)) {
            // Separators in a row or at the ends give no empty item, so "5;;8," reads as two
            // items.
            if (!item.empty()) items.push_back(item);
            item.clear();
        } else {
            item.push_back(c);
        }
    }
    if (!item.empty()) items.push_back(item);
    return items;
}

std::string describeCards(const std::vector<int>& cards) {
    std::string out;
    for (std::size_t i = 0; i < cards.size();) {
        std::size_t j = i;
        while (j + 1 < cards.size() && cards[j + 1] == cards[j] + 1) ++j;
        if (!out.empty()) out += ", ";
        // A run of three or more consecutive cards uses text 1209 with its first and last card; a
        // pair is written as two numbers: {5, 8, 12..20} gives "5, 8, " followed by text 1209 for
        // 12 and 20.
        out += j - i >= 2 ? LgnWith(1209, std::to_string(cards[i]), std::to_string(cards[j]))
                          : std::to_string(cards[i]) + (j > i ? ", " + std::to_string(cards[j]) : "");
        i = j + 1;
    }
    return out;
}

std::vector<int> span(int from, int to) {
    std::vector<int> v;
    for (int n = from; n <= to; ++n) v.push_back(n);
    return v;
}

std::vector<int> joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

}  // namespace

std::string SeriesReading::message() const {
    if (status != Status::Refused) return {};
    return LgnWith(problem, wrongPart);
}

SeriesReading readSeries(const std::string& from, const std::string& to, const std::string& series) {
    SeriesReading out;
    const std::string f = Trim(from), t = Trim(to);
    std::vector<std::string> items = seriesItems(series);
    // Only separators or blanks in the series, with empty boxes, give status Empty rather than a
    // refusal.
    if (f.empty() && t.empty() && items.empty()) return out;  // separators alone name no card
    // Status is set to Refused before any reading, so each early return below is a refusal.
    out.status = SeriesReading::Status::Refused;
    if (!f.empty() || !t.empty()) {
        int problem = 0;
        int lo = 0, hi = 0;
        for (const std::string* box : {&f, &t}) {
            if (box->empty()) continue;
            const int n = cardNumber(*box, problem);
            if (problem) {
                out.problem = problem;
                out.wrongPart = *box;
                return out;
            }
            (box == &f ? lo : hi) = n;
        }
        // cardNumber never yields 0 for a box it reads, so 0 marks an empty box: "20" in "from"
        // alone gives the range (20, 20), and "30" to "10" gives (10, 30).
        if (lo == 0) lo = hi;
        if (hi == 0) hi = lo;
        out.ranges.emplace_back(std::min(lo, hi), std::max(lo, hi));
    }
    for (const std::string& item : items)
        if (!readItem(item, out)) {
            // A wrong item drops every range already read, the "from"-"to" one included.
            out.ranges.clear();
            return out;
        }
    out.status = SeriesReading::Status::Read;
    return out;
}

std::vector<std::size_t> seriesPositions(const SeriesReading& reading, const std::vector<std::string>& cardNumbers) {
    std::vector<std::size_t> selected;
    if (reading.status != SeriesReading::Status::Read) return selected;
    // One pass over the list whatever the width of the ranges: the wanted numbers are marked once
    // (a range adds one at its low bound and takes it back after its high bound; a running sum then
    // says which numbers are wanted), then each list entry is looked at once.
    std::vector<int> edges(kSeriesTop + 2, 0);
    for (const auto& [lo, hi] : reading.ranges) {
        ++edges[static_cast<std::size_t>(lo)];
        --edges[static_cast<std::size_t>(hi) + 1];
    }
    std::vector<bool> wanted(kSeriesTop + 1, false);
    for (int n = 1, depth = 0; n <= kSeriesTop; ++n) wanted[static_cast<std::size_t>(n)] = (depth += edges[n]) > 0;
    std::vector<bool> taken(kSeriesTop + 1, false);
    for (std::size_t i = 0; i < cardNumbers.size(); ++i) {
        const std::string& entry = cardNumbers[i];
        // Only exact five-digit entries count; "00000" and numbers above kSeriesTop are skipped
        // below.
        if (entry.size() != 5 || !allDigits(entry)) continue;
        const auto n = static_cast<std::size_t>(std::stoi(entry));
        if (n < 1 || n > static_cast<std::size_t>(kSeriesTop) || taken[n]) continue;
        // The number is marked taken before the wanted test, so a later listing of the same number
        // is never selected.
        taken[n] = true;
        if (wanted[n]) selected.push_back(i);
    }
    return selected;
}

const std::vector<SeriesExample>& seriesExamples() {
    static const std::vector<SeriesExample> examples = {
        {"5;8;12-20", joined({{5, 8}, span(12, 20)})},
        {"12-20;35;40-44", joined({span(12, 20), {35}, span(40, 44)})},
        {"7.12.20-25.50", joined({{7, 12}, span(20, 25), {50}})},
        {"3, 9, 27", {3, 9, 27}},
        {"19-24 40", joined({span(19, 24), {40}})},
        {"30-25", span(25, 30)},
    };
    return examples;
}

std::string seriesHelpText() {
    std::string text = Lgn(1207);
    for (const SeriesExample& e : seriesExamples()) text += "\r\n" + LgnWith(1208, e.typed, describeCards(e.cards));
    return text;
}

std::string largeSelectionQuestion(const std::vector<std::string>& cards) {
    // An empty list gives empty texts for the first and last card.
    std::string text = LgnWith(1206, std::to_string(cards.size()), cards.empty() ? "" : cards.front());
    // Only the first "%3" of the text is replaced, by the last card.
    if (const std::size_t at = text.find("%3"); at != std::string::npos)
        text.replace(at, 2, cards.empty() ? "" : cards.back());
    return text;
}

}  // namespace qv
