// The cells typed into the manual entry windows: the check of one cell when the focus leaves it, the
// check of a whole card, and the stored texts and list lines made from a card that passes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "generate/ManualCards.h"

using namespace qv::manual;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const Balls balls = in.ConsumeBool() ? Balls::B75 : Balls::B90;
    Grid grid(static_cast<std::size_t>(cellCount(balls)));
    for (int c = 1; c <= columnCount(balls); ++c) {
        for (int r = 1; r <= rowCount(balls); ++r) {
            std::string typed = in.ConsumeRandomLengthString(6);
            if (isCentre(balls, c, r)) typed = kCentre;
            const CellCheck check = checkCell(balls, c, typed);
            grid[static_cast<std::size_t>(cellIndex(balls, c, r))] =
                check.verdict == CellVerdict::Accepted ? check.text : typed;
        }
    }
    const CardVerdict verdict = checkCard(balls, grid);
    if (balls == Balls::B90) (void)checkColumns90(grid);
    if (verdict == CardVerdict::Ok) {
        const std::string cells = cellString(balls, grid);
        const std::string text = makeCardText(in.ConsumeIntegralInRange(1, 99999), cells);
        (void)splitCardText(balls, text);
        (void)holdsSameCells({text}, cells);
        if (auto line = listLine(balls, text, "E")) (void)lineCardNumber(*line);
    }
    // A stored text that did not come from the checks.
    const std::string stored = in.ConsumeRandomLengthString(120);
    (void)cellPart(stored);
    (void)splitCardText(balls, stored);
    if (auto line = listLine(balls, stored, in.ConsumeBytesAsString(1))) (void)lineCardNumber(*line);
    (void)splitStub(in.ConsumeRemainingBytesAsString());
    return 0;
}
