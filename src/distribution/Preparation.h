#pragma once
// Game preparation: which cards of a game play the coming draw, for this draw only or for good,
// and what is handed to the draw window when the draw starts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Pump.h"
#include "data/RawFile.h"
#include "draw/DrawRequest.h"

namespace qv::distribution {

// Setting InfEchange: "P" makes moves permanent; anything else (absent included) keeps them for
// the coming draw only.
enum class ChangeMode { ThisDrawOnly, Permanent };
ChangeMode changeModeOf(const std::string& infEchange);
inline const char* infEchangeOf(ChangeMode mode) {
    return mode == ChangeMode::Permanent ? "P" : "T";
}

enum class MoveDirection { Out, In };

// The question asked before moving n cards (texts 343/344/352/353, n, then 345/354).
std::string moveQuestion(MoveDirection direction, ChangeMode mode, std::size_t n);

// The two lists of the preparation window. Moves for the coming draw only are kept here, never in
// the file, and are forgotten when another game is loaded; permanent moves rewrite the cards.
class PreparationLists {
public:
    // Reads the game's lists; the moves for this draw only made before are forgotten. Throws
    // qv::IoError when the file cannot be read.
    void load(const std::string& gamePath, const FileOpener& opener = {});
    void clear();

    const std::vector<std::string>& inPlay() const { return in_; }
    const std::vector<std::string>& outOfPlay() const { return out_; }
    const std::vector<std::string>& source(MoveDirection d) const { return d == MoveDirection::Out ? in_ : out_; }

    struct MoveResult {
        std::size_t moved = 0;
        std::size_t skipped = 0;           // permanent: records that no longer hold their card
        std::optional<std::string> error;  // permanent: the failure that stopped the move
    };
    // Moves the cards at positions rows of the source list (in play for Out, out of play for In) to
    // the other list; both lists end sorted. Permanent: each card is rewritten in the file first
    // (state "E" out, "J" in, holder emptied) and moves only once written; after a failure the lists
    // are read again from the file, keeping the moves made for this draw only.
    MoveResult move(MoveDirection direction, const std::vector<std::size_t>& rows, ChangeMode mode,
                    const FileOpener& opener = {}, const PumpEvents& pumpEvents = {});

private:
    // Reads the file again and applies the moves for this draw only.
    void reload(const FileOpener& opener);
    void applyTemporary();

    std::string path_;
    std::vector<std::string> in_, out_;
    std::set<std::string> tempOut_;  // in play in the file, out for this draw
    std::set<std::string> tempIn_;   // out of play in the file, in for this draw
};

// The draw list: the card text of every card of inPlay whose record still holds that card, in list
// order. Throws qv::IoError when the file cannot be read.
std::vector<std::string> buildDrawList(const std::string& gamePath, const std::vector<std::string>& inPlay,
                                       const FileOpener& opener = {});

// What the draw window receives. Patterns are read from the store by record number (nothing for
// "(None)", or when the record is no longer live and playable); 90-ball games play none.
draw::DrawRequest makeDrawRequest(const std::string& gamePath, bool is75, std::vector<std::string> drawList,
                                  std::optional<std::int32_t> patternA, std::optional<std::int32_t> patternB,
                                  const std::string& storePath, const FileOpener& storeOpener = {});

}  // namespace qv::distribution
