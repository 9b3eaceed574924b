#pragma once
// The rules of the pattern editor and of the pattern choices offered before a 75-ball draw, over
// the pattern store.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/RawFile.h"
#include "draw/DrawEngine.h"
#include "draw/PatternStore.h"

namespace qv::draw {

// A pattern text that can be played: 25 cells "B" or "W" separated by commas, at least one "B".
// A damaged record (blank, cut short, foreign letters) is never offered to a draw.
bool isPlayablePattern(const std::string& cells);

// Orders names as the lists show them: ignoring case, then byte order.
bool patternNameLess(const std::string& a, const std::string& b);

// The rows of the editor's list: every live record, sorted by name (then by record number).
// Nothing when the store is missing or unreadable.
std::optional<std::vector<PatternEntry>> editorRows(const std::string& storePath, const FileOpener& opener = {});

// The patterns a draw may play: live records whose text is playable, sorted by name.
// Empty when the store is missing or unreadable.
std::vector<PatternEntry> playablePatterns(const std::string& storePath, const FileOpener& opener = {});

// The pattern of record recNo when it is live and playable.
std::optional<Pattern> readPlayablePattern(const std::string& storePath, std::int32_t recNo,
                                           const FileOpener& opener = {});

// Adding a pattern from the editor. The folder and the empty store are created when missing, and
// the pattern is added in the same press.
struct AddOutcome {
    enum class Kind {
        Refused,       // the name or the squares were refused: message holds the text
        FolderFailed,  // the pattern folder could not be created
        StoreMissing,  // the store is missing and could not be created
        WriteFailed,   // the store could not be written: message holds the error
        Added,
    };
    Kind kind = Kind::Added;
    std::string message;
    std::int32_t recNo = -1;
};
AddOutcome addPattern(const std::string& folder, const std::string& storePath, const std::string& name,
                      const std::string& cells, const FileOpener& opener = {});

// The question asked before replacing or removing the pattern named name.
std::string replaceQuestion(const std::string& name);
std::string removeQuestion(const std::string& name);
inline constexpr const char* kReplaceTitle = "Replace the pattern";
inline constexpr const char* kRemoveTitle = "Remove the pattern";
inline constexpr const char* kAddedText = "added successfully";
inline constexpr const char* kBadSelection = "Problème de selection. Selection invalide dans la liste.";
inline constexpr const char* kDamagedMark = " (damaged)";

}  // namespace qv::draw
