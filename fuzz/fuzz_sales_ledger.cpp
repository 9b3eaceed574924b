// A sales ledger as the sale and takings windows read it: every entry read is written again and must
// read back the same; the cash close of any ledger adds up.
#include <cstdint>
#include <string>

#include "data/SalesLedger.h"
#include "data/Takings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const LedgerReading r = readLedgerBytes(bytes);
    if (r.wholeSize > size) __builtin_trap();
    for (const LedgerEntry& e : r.entries) {
        const auto again = ledgerEntry(ledgerLine(e));
        if (!again || !(*again == e)) __builtin_trap();
        if (e.amount < 0 || e.amount > kMaxAmount * kMaxTariffQuantity) __builtin_trap();
    }
    const Takings t = takingsOf(r);
    Cents sum = 0;
    for (const TakingsRow& row : t.rows) sum += row.amount;
    if (sum != t.total || t.sales > static_cast<int>(r.entries.size())) __builtin_trap();
    (void)nextSaleNumber(r);
    (void)ledgerTariff(r);
    return 0;
}
