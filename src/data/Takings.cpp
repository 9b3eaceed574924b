/*
 * Sums one ledger reading into an evening's takings in two passes. Cancel entries feed only the
 * cancelled counters, then each sale from liveSales feeds the totals, a row per desk and means of
 * payment, a cash box per desk and a tally per tariff line. Rows, boxes and lines are found by
 * linear search and appended on first sight, so they stay in order of first sale until the rows
 * are sorted at the end.
 */
#include "data/Takings.h"

#include <algorithm>

namespace qv {

Takings takingsOf(const LedgerReading& reading) {
    Takings t;
    for (const LedgerEntry& e : reading.entries) {
        // Only Cancel entries are counted in this pass; live sales come from liveSales below, so a
        // cancelled sale never reaches the other totals.
        if (e.kind != LedgerEntry::Kind::Cancel) continue;
        ++t.cancelledSales;
        t.cancelledCards += static_cast<int>(e.cards.size());
        t.cancelledAmount += e.amount;
    }
    for (const LedgerEntry* s : liveSales(reading)) {
        const int cards = static_cast<int>(s->cards.size());
        ++t.sales;
        t.cards += cards;
        t.total += s->amount;
        auto row = std::find_if(t.rows.begin(), t.rows.end(),
                                [&](const TakingsRow& r) { return r.desk == s->desk && r.payment == s->payment; });
        // insert returns an iterator to the new row, so the updates below reach the row whether it
        // was found or just made.
        if (row == t.rows.end()) row = t.rows.insert(t.rows.end(), TakingsRow{s->desk, s->payment});
        ++row->sales;
        row->cards += cards;
        row->amount += s->amount;
        auto desk = std::find_if(t.cash.begin(), t.cash.end(), [&](const DeskCash& d) { return d.desk == s->desk; });
        // A box is made for every desk with a live sale, whatever its payment, so each desk has a
        // place in the sort below even with no cash.
        if (desk == t.cash.end()) desk = t.cash.insert(t.cash.end(), DeskCash{s->desk});
        // Only cash sales add to the box's expected amount.
        if (s->payment == Payment::Cash) desk->expected += s->amount;
        if (s->payment == Payment::Free) {
            ++t.freeSales;
            t.freeCards += cards;
        }
        // A sale with no proposed price counts as made without a price.
        if (!s->proposed) ++t.withoutPrice;
        if (s->typed()) {
            ++t.typedSales;
            t.typedDifference += s->amount - *s->proposed;
        }
        for (const LineUse& u : s->lines) {
            auto line = std::find_if(t.lines.begin(), t.lines.end(),
                                     [&](const TariffLineTakings& l) { return l.line == u.line; });
            if (line == t.lines.end()) line = t.lines.insert(t.lines.end(), TariffLineTakings{u.line});
            line->times += u.times;
            // The line's amount is its times by the line's own price, not the sale's amount: 3
            // uses of a line priced 1500 add 4500.
            line->amount += u.times * u.line.price;
        }
    }
    // Desks, then the means of payment in their order, so that a desk's rows stand together.
    std::stable_sort(t.rows.begin(), t.rows.end(), [&](const TakingsRow& a, const TakingsRow& b) {
        // at gives a desk's index in cash, which is in order of first sale, so rows sort by that
        // order; within a desk they sort by the Payment enum's order, and stable_sort keeps the
        // rest as found.
        const auto at = [&](const std::string& desk) {
            return std::find_if(t.cash.begin(), t.cash.end(), [&](const DeskCash& d) { return d.desk == desk; }) -
                   t.cash.begin();
        };
        if (a.desk != b.desk) return at(a.desk) < at(b.desk);
        return a.payment < b.payment;
    });
    return t;
}

}  // namespace qv
