/*
 * Names prize stages from the text table, one entry per stage in enum order, and gives the default
 * stages: the three 90-ball stages, or the chosen patterns then CoverAll.
 */
#include "draw/Programme.h"

#include "app/Texts.h"

namespace qv::draw {

std::string stageName(PrizeStage stage) {
    return Lgn(860 + static_cast<int>(stage));
}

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
