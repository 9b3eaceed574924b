// The range-and-series boxes of the card lists, over a list of card numbers, and the number checks of
// the quantity and value boxes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/Helpers.h"
#include "data/CardRecord.h"

// Builds a card list whose numbers rise by steps of 0 to 3, so the list holds repeated numbers and
// gaps, which exercises the first-place rule and the missing-number rule of the series selection.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<std::string> cards;
    const int count = in.ConsumeIntegralInRange(0, 300);
    long long number = in.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < count; ++i) {
        number += in.ConsumeIntegralInRange(0, 3);
        cards.push_back(qv::cardNumberText(number));
    }
    const std::string from = in.ConsumeRandomLengthString(12);
    const std::string to = in.ConsumeRandomLengthString(12);
    const std::string series = in.ConsumeRemainingBytesAsString();
    // Every selected position must index the list; a refused or empty reading gives no positions
    // to check.
    if (auto picked = qv::SelectSeries(from, to, series, cards))
        for (std::size_t p : *picked)
            if (p >= cards.size()) __builtin_trap();
    // Each box text also goes through the number checks and the comma splitting, none of which may
    // crash on any bytes.
    for (const std::string* text : {&from, &to, &series}) {
        (void)qv::CtlVal(*text);
        (void)qv::IsNumeric(*text);
        (void)qv::StrToIntOpt(*text);
        (void)qv::SplitCommaText(*text);
        (void)qv::AddLeadingZeros(qv::Trim(*text), 5);
    }
    return 0;
}
