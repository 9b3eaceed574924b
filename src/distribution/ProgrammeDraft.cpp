/*
 * Holds a programme under edit as a list of parts, each with a ticked flag and a prize text kept
 * at the position of every stage in stages_. The constructor maps the stages read from the file
 * onto those positions, and the editing methods change parts_ in place. programme() turns the
 * ticked positions back into stages, so the prizes of unticked stages live only in the draft.
 */
#include "distribution/ProgrammeDraft.h"

#include <algorithm>
#include <utility>

#include "app/Texts.h"
#include "draw/ProgrammeFile.h"

namespace qv::distribution {

ProgrammeDraft::ProgrammeDraft(draw::BallKind kind, const draw::Programme& programme)
    : stages_(draw::stagesOfKind(kind)) {
    for (const draw::ProgrammePart& p : programme.parts) {
        Part part{p.name, std::vector<bool>(stages_.size(), false), std::vector<std::string>(stages_.size())};
        for (const draw::ProgrammeStage& s : p.stages) {
            const auto at = std::find(stages_.begin(), stages_.end(), s.stage);
            // A stage that is not one of the kind's is dropped; if the file names the same stage
            // twice, the later prize wins.
            if (at == stages_.end()) continue;
            const auto k = static_cast<std::size_t>(at - stages_.begin());
            part.ticked[k] = true;
            part.prizes[k] = s.prize;
        }
        parts_.push_back(std::move(part));
    }
}

std::string ProgrammeDraft::shownName(std::size_t i) const {
    const std::string& name = parts_.at(i).name;
    // The number is the position plus one, so the first part is 1; it follows the part when it is
    // moved, and renaming to an empty name brings it back.
    return name.empty() ? LgnWith(891, std::to_string(i + 1)) : name;
}

bool ProgrammeDraft::canAdd() const {
    return parts_.size() < draw::kMaxProgrammeParts;
}

std::size_t ProgrammeDraft::add() {
    parts_.push_back(
        {std::string(), std::vector<bool>(stages_.size(), true), std::vector<std::string>(stages_.size())});
    return parts_.size() - 1;
}

void ProgrammeDraft::remove(std::size_t i) {
    // An out-of-range index is ignored here, whereas rename, tick and setPrize use at() and throw
    // std::out_of_range.
    if (i < parts_.size()) parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::size_t ProgrammeDraft::moveUp(std::size_t i) {
    // The top row and out-of-range indexes come back unchanged, so the caller's selection stays
    // put; moveUp(2) swaps rows 2 and 1 and returns 1.
    if (i == 0 || i >= parts_.size()) return i;
    std::swap(parts_[i], parts_[i - 1]);
    return i - 1;
}

std::size_t ProgrammeDraft::moveDown(std::size_t i) {
    // This one test covers both the last row and any index past the end.
    if (i + 1 >= parts_.size()) return i;
    std::swap(parts_[i], parts_[i + 1]);
    return i + 1;
}

void ProgrammeDraft::rename(std::size_t i, const std::string& name) {
    parts_.at(i).name = name;
}

void ProgrammeDraft::tick(std::size_t i, std::size_t stage, bool on) {
    parts_.at(i).ticked.at(stage) = on;
}

void ProgrammeDraft::setPrize(std::size_t i, std::size_t stage, const std::string& prize) {
    parts_.at(i).prizes.at(stage) = prize;
}

std::optional<std::size_t> ProgrammeDraft::partWithoutStage() const {
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (std::none_of(parts_[i].ticked.begin(), parts_[i].ticked.end(), [](bool b) { return b; })) return i;
    return std::nullopt;
}

draw::Programme ProgrammeDraft::programme() const {
    draw::Programme out;
    for (const Part& p : parts_) {
        draw::ProgrammePart part{p.name, {}};
        for (std::size_t k = 0; k < stages_.size(); ++k)
            if (p.ticked[k]) part.stages.push_back({stages_[k], p.prizes[k]});
        out.parts.push_back(std::move(part));
    }
    return out;
}

}  // namespace qv::distribution
