#pragma once
// The programme of an evening: the parts played one after the other on the same cards in play, each
// with its prize stages and, for each stage, an optional prize text ("Quine : un jambon").
#include <string>
#include <vector>

#include "draw/DrawEngine.h"

namespace qv::draw {

// The prize stages of a session: 90 balls line, two lines and full card; 75 balls each pattern
// played and the full card (CoverAll).
enum class PrizeStage { Line, TwoLines, FullCard, PatternA, PatternB, CoverAll };

struct ProgrammeStage {
    PrizeStage stage = PrizeStage::Line;
    std::string prize;  // what is won; may be empty
    bool operator==(const ProgrammeStage&) const = default;
};

struct ProgrammePart {
    std::string name;
    std::vector<ProgrammeStage> stages;  // in the order they are played
    bool operator==(const ProgrammePart&) const = default;
};

struct Programme {
    std::vector<ProgrammePart> parts;
    bool operator==(const Programme&) const = default;
};

// The stage's name in the edition's language ("Line", "Quine").
std::string stageName(PrizeStage stage);

// The stages of a session without a programme: 90 balls line, two lines, full card; 75 balls the
// patterns played, then CoverAll.
std::vector<ProgrammeStage> defaultStages(BallKind kind, bool patternA, bool patternB);

}  // namespace qv::draw
