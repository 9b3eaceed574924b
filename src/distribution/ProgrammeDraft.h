#pragma once
// The programme of a game while the organiser edits it: the parts in order, each with a choice per
// stage of the game's kind and the prize text typed for each stage. The text of a stage that is
// unticked is kept until the window closes, so ticking it again brings it back; only the ticked
// stages are saved.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "draw/DrawEngine.h"
#include "draw/Programme.h"

namespace qv::distribution {

class ProgrammeDraft {
public:
    struct Part {
        std::string name;
        std::vector<bool> ticked;         // one per stage of the kind
        std::vector<std::string> prizes;  // one per stage of the kind
    };

    // The draft of a programme read from the file (its stages outside the kind are left out).
    explicit ProgrammeDraft(draw::BallKind kind, const draw::Programme& programme = {});

    // The stages offered, in their usual order.
    const std::vector<draw::PrizeStage>& stages() const { return stages_; }
    std::size_t size() const { return parts_.size(); }
    const Part& part(std::size_t i) const { return parts_.at(i); }
    // The name shown for part i: its own, or "Part <i + 1>" for a part without a name.
    std::string shownName(std::size_t i) const;

    bool canAdd() const;
    // Adds a part at the end with every stage ticked; returns its index.
    std::size_t add();
    void remove(std::size_t i);
    // Swaps part i with the one above (below); returns where part i now is.
    std::size_t moveUp(std::size_t i);
    std::size_t moveDown(std::size_t i);
    void rename(std::size_t i, const std::string& name);
    void tick(std::size_t i, std::size_t stage, bool on);
    void setPrize(std::size_t i, std::size_t stage, const std::string& prize);

    // The first part without any stage ticked: it cannot be saved.
    std::optional<std::size_t> partWithoutStage() const;
    // The programme to save: each part with its ticked stages, in the usual order, and their prizes.
    draw::Programme programme() const;

private:
    std::vector<draw::PrizeStage> stages_;
    std::vector<Part> parts_;
};

}  // namespace qv::distribution
