#pragma once
// The cash close of an evening, read from a game's sales ledger: what was taken per desk and means of
// payment, per tariff line, the free cards, the cancelled sales and the cash each desk's box should
// hold. Cancelled sales count only under "cancelled".
#include <string>
#include <vector>

#include "data/SalesLedger.h"

namespace qv {

struct TakingsRow {
    std::string desk;
    Payment payment = Payment::Cash;
    int sales = 0;
    int cards = 0;
    Cents amount = 0;
};

struct TariffLineTakings {
    TariffLine line;
    int times = 0;  // how many times the line was sold
    Cents amount = 0;
};

struct DeskCash {
    std::string desk;
    Cents expected = 0;  // the cash sales of that desk
};

struct Takings {
    std::vector<TakingsRow> rows;          // by desk (in order of first sale), then means of payment
    std::vector<TariffLineTakings> lines;  // by tariff line, in order of first sale
    std::vector<DeskCash> cash;            // one per desk
    int sales = 0, cards = 0;              // live sales
    Cents total = 0;
    int freeSales = 0, freeCards = 0;  // paid "free"
    int typedSales = 0;                // amount typed over the tariff's
    Cents typedDifference = 0;         // typed minus proposed, summed
    int cancelledSales = 0, cancelledCards = 0;
    Cents cancelledAmount = 0;
    int withoutPrice = 0;  // sales made without a price
};

Takings takingsOf(const LedgerReading& reading);

}  // namespace qv
