#include "draw/Programme.h"

namespace qv::draw {

std::vector<ProgrammeStage> defaultStages(BallKind kind, bool patternA, bool patternB) {
    if (kind == BallKind::Ninety)
        return {{PrizeStage::Line, {}}, {PrizeStage::TwoLines, {}}, {PrizeStage::FullCard, {}}};
    std::vector<ProgrammeStage> out;
    if (patternA) out.push_back({PrizeStage::PatternA, {}});
    if (patternB) out.push_back({PrizeStage::PatternB, {}});
    out.push_back({PrizeStage::CoverAll, {}});
    return out;
}

}  // namespace qv::draw
