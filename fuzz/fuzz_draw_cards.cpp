// Card texts and patterns handed to the draw engine (as the preparation reads them from a game file
// and the pattern store), then a session of picked, drawn and withdrawn numbers, the results lines
// and the detailed layout of each card.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/RandomSource.h"
#include "draw/DrawEngine.h"
#include "draw/Results.h"
#include "draw/ResultsReader.h"

namespace {

// Numbers from the input while it lasts, then a plain sequence (never stuck on one value).
class InputRandom : public qv::RandomSource {
public:
    explicit InputRandom(FuzzedDataProvider& in) : in_(in) {}
    int uniform(int low, int high) override {
        if (high <= low) return low;
        if (in_.remaining_bytes() > 0) return in_.ConsumeIntegralInRange(low, high - 1);
        next_ = next_ * 1103515245u + 12345u;
        return low + static_cast<int>((next_ >> 8) % static_cast<unsigned>(high - low));
    }
    void reseed() override {}

private:
    FuzzedDataProvider& in_;
    unsigned next_ = 1;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool seventyFive = in.ConsumeBool();
    std::optional<qv::draw::Pattern> a, b;
    if (seventyFive && in.ConsumeBool()) a = qv::draw::Pattern{"A", in.ConsumeRandomLengthString(40)};
    if (seventyFive && in.ConsumeBool()) b = qv::draw::Pattern{"B", in.ConsumeRandomLengthString(40)};
    std::vector<std::string> cards;
    const int count = in.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < count; ++i) cards.push_back(in.ConsumeRandomLengthString(120));
    for (const auto& card : cards) (void)qv::draw::cellsByRow(card);

    InputRandom random(in);
    qv::draw::DrawEngine::Hooks hooks;
    hooks.random = &random;
    qv::draw::DrawEngine engine(seventyFive ? qv::draw::BallKind::SeventyFive : qv::draw::BallKind::Ninety, cards,
                                hooks, a, b);
    const int steps = in.ConsumeIntegralInRange(0, 100);
    for (int i = 0; i < steps && in.remaining_bytes() > 0; ++i) {
        switch (in.ConsumeIntegralInRange(0, 3)) {
            case 0:
                engine.PickNumber(in.ConsumeIntegralInRange(-2, 92));
                break;
            case 1:
                engine.DrawNumber();
                break;
            case 2:
                engine.RetirNum(in.ConsumeBytesAsString(2));
                break;
            default:
                (void)engine.FullCardComplete().ids();
                break;
        }
    }
    (void)qv::draw::resultLines(engine);
    return 0;
}
