/*
 * Checks tariffs, finds the cheapest way to make a card count from their lines, writes lines and
 * combinations as text, and turns a tariff into one file field and back. cheapestCombination and
 * tariffFromField both pass through tariffFault, so neither works on or returns a tariff with a
 * bad line, too many lines or a repeated line.
 */
#include "data/Tariff.h"

#include <algorithm>
#include <limits>

#include "app/Texts.h"

namespace qv {

TariffFault tariffFault(const Tariff& tariff) {
    if (tariff.size() > kMaxTariffLines) return TariffFault::TooMany;
    for (std::size_t i = 0; i < tariff.size(); ++i) {
        const TariffLine& l = tariff[i];
        // cards() counts a strip as six, so 2000 strips (12000 cards) fail here though the
        // quantity itself is below kMaxTariffQuantity. The quantity is checked first, so a line
        // bad in both reports NoQuantity.
        if (l.quantity <= 0 || l.cards() > kMaxTariffQuantity) return TariffFault::NoQuantity;
        if (l.price <= 0 || l.price > kMaxAmount) return TariffFault::NoPrice;
        // Each line is compared with the earlier ones on quantity and unit only: "6 cards" and "1
        // strip" are not repeated though both make six cards, and price plays no part.
        for (std::size_t j = 0; j < i; ++j)
            if (tariff[j].quantity == l.quantity && tariff[j].strips == l.strips) return TariffFault::Repeated;
    }
    return TariffFault::None;
}

std::optional<Combination> cheapestCombination(const Tariff& tariff, int cards) {
    // The bound on cards also bounds the three tables below to at most 10000 entries.
    if (cards <= 0 || cards > kMaxTariffQuantity || tariff.empty() || tariffFault(tariff) != TariffFault::None)
        return std::nullopt;
    // The larger lines first, so that among equal combinations the one of larger lines wins.
    std::vector<std::size_t> order(tariff.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // stable_sort keeps the tariff's own order among lines of the same number of cards.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return tariff[a].cards() > tariff[b].cards(); });
    // best[n]: the cheapest price of n cards, then the fewest lines; last[n]: the line taken last.
    constexpr Cents kNone = std::numeric_limits<Cents>::max();
    const auto size = static_cast<std::size_t>(cards) + 1;
    std::vector<Cents> best(size, kNone);
    std::vector<int> count(size, 0);
    std::vector<std::size_t> last(size, 0);
    best[0] = 0;
    for (std::size_t n = 1; n < size; ++n) {
        for (std::size_t i : order) {
            const auto c = static_cast<std::size_t>(tariff[i].cards());
            // A line is skipped when it is larger than n or leaves a remainder no combination
            // makes.
            if (c > n || best[n - c] == kNone) continue;
            const Cents price = best[n - c] + tariff[i].price;
            const int lines = count[n - c] + 1;
            // Strict comparisons mean the first line in order that reaches a price and line count
            // keeps it. With 1 card at 300 and 6 cards at 1500, 7 cards gives 1800 both ways (6+1,
            // or six 1s plus 1), and the 6-card line, tried first, wins.
            if (price < best[n] || (price == best[n] && lines < count[n])) {
                best[n] = price;
                count[n] = lines;
                last[n] = i;
            }
        }
    }
    // best still at kNone means no combination makes exactly that many, e.g. 7 cards from a tariff
    // of 6-card lines only.
    if (best[size - 1] == kNone) return std::nullopt;
    Combination out;
    out.total = best[size - 1];
    std::vector<int> times(tariff.size(), 0);
    // Walks back from the full count, each step taking off the cards of the line taken last there,
    // until n reaches zero.
    for (std::size_t n = size - 1; n > 0; n -= static_cast<std::size_t>(tariff[last[n]].cards())) ++times[last[n]];
    // Uses come out in order of the larger lines first, one entry per line with its count.
    for (std::size_t i : order)
        if (times[i] > 0) out.uses.push_back({i, times[i]});
    return out;
}

std::string tariffLineName(const TariffLine& line) {
    // The text number picks card or strip and one or many; the quantity is filled into that text.
    const int text = line.strips ? (line.quantity == 1 ? 1102 : 1103) : (line.quantity == 1 ? 1100 : 1101);
    return LgnWith(text, std::to_string(line.quantity));
}

std::string combinationText(const Tariff& tariff, const Combination& combination) {
    std::string out;
    for (const TariffUse& u : combination.uses) {
        // A use whose index lies outside this tariff is skipped rather than read.
        if (u.line >= tariff.size()) continue;
        if (!out.empty()) out += " + ";
        // The count goes in front only when a line is taken more than once.
        if (u.times > 1) out += std::to_string(u.times) + " \xC3\x97 ";
        out += tariffLineName(tariff[u.line]) + " " + moneyText(tariff[u.line].price);
    }
    return out;
}

std::string tariffField(const Tariff& tariff) {
    if (tariff.empty()) return "-";
    std::string out;
    for (const TariffLine& l : tariff) {
        if (!out.empty()) out += ',';
        // Each item is quantity, 'c' or 's' for cards or strips, a colon and the price as
        // centsField writes it.
        out += std::to_string(l.quantity) + (l.strips ? "s:" : "c:") + centsField(l.price);
    }
    return out;
}

std::optional<Tariff> tariffFromField(const std::string& field) {
    if (field == "-") return Tariff{};
    // The cap of 32 characters a line bounds the field before any parsing.
    if (field.empty() || field.size() > 32 * kMaxTariffLines) return std::nullopt;
    Tariff tariff;
    std::size_t at = 0;
    // The test is <=, so the item after the last comma is read too; a trailing comma leaves an
    // empty item, which has no colon and fails. The loop ends when at passes the end.
    while (at <= field.size()) {
        const std::size_t end = std::min(field.find(',', at), field.size());
        const std::string item = field.substr(at, end - at);
        const std::size_t colon = item.find(':');
        // A colon at 2 to 5 leaves 1 to 4 digits before the unit letter: "12c:300" has its colon
        // at 3, giving quantity 12 in cards.
        if (colon == std::string::npos || colon < 2 || colon > 5) return std::nullopt;
        const char unit = item[colon - 1];
        if (unit != 'c' && unit != 's') return std::nullopt;
        TariffLine line;
        line.strips = unit == 's';
        line.quantity = 0;
        for (std::size_t i = 0; i + 1 < colon; ++i) {
            if (item[i] < '0' || item[i] > '9') return std::nullopt;
            line.quantity = line.quantity * 10 + (item[i] - '0');
        }
        const auto price = centsFromField(item.substr(colon + 1));
        if (!price) return std::nullopt;
        line.price = *price;
        tariff.push_back(line);
        // Checked at each line so that an overlong list stops at once.
        if (tariff.size() > kMaxTariffLines) return std::nullopt;
        at = end + 1;
    }
    // A field that parses may still name a zero quantity, a price out of range or a repeated line,
    // and is refused.
    if (tariffFault(tariff) != TariffFault::None) return std::nullopt;
    return tariff;
}

}  // namespace qv
