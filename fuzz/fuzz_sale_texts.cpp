// The quantity and price boxes of the direct sale: each typed key, the checks on leaving the boxes
// and the total.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "distribution/DirectSale.h"

using namespace qv::sale;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string quantityText = in.ConsumeRandomLengthString(24);
    const std::string priceText = in.ConsumeRandomLengthString(24);
    // The price box as the keys build it.
    std::string typed;
    for (char c : in.ConsumeRemainingBytesAsString()) {
        const PriceKey key = priceKey(typed, static_cast<unsigned char>(c));
        if (key.action == PriceKey::Action::Insert) typed += key.insert;
    }
    const Quantity quantity = checkQuantity(quantityText);
    for (const std::string* price : {&priceText, static_cast<const std::string*>(&typed)}) {
        (void)parseDecimal(*price);
        if (auto cents = parseCents(*price)) (void)formatCents(*cents);
        (void)normalisePrice(*price);
        if (quantity.check == QuantityCheck::Ok) (void)computeTotal(*price, quantity.value);
    }
    return 0;
}
