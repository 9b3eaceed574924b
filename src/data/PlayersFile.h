#pragma once
// Players bases: files <name>.dat of the players folder, each a plain sequence of 164-byte player
// records. Every operation opens the file, works and closes it; a failure throws IoError and the file
// is closed all the same. A base of more than kMaxPlayerRecords records throws FileTooLarge.
#include <cstdint>
#include <string>
#include <vector>

#include "app/Recycle.h"
#include "data/PlayerRecord.h"
#include "data/RawFile.h"

namespace qv {

class Shell;

// A players base holds at most a few thousand records; one larger than this is refused when opened.
inline constexpr std::int64_t kMaxPlayerRecords = 200'000;

// File names (with ".dat", exact case) of the files of the players folder, folders skipped, sorted like the game lists.
// An absent or unreadable folder gives none.
std::vector<std::string> listPlayerBases(const std::string& folder);

// The file name a base typed as name gets: trimmed, / \ : * ? " < > [ ] | made "-", then ".dat".
// Empty when nothing is left of the name.
std::string playerBaseFileName(const std::string& name);

// Creates the empty base for name in folder and returns its file name. Throws IoError when the name is
// empty once cleaned, when the folder is missing, when the file exists already (it is left untouched)
// or when the file cannot be created.
std::string createPlayerBase(const std::string& folder, const std::string& name, const FileOpener& opener = {});

// Moves the base to the trash; where the system has none, asks before deleting it for good
// (removeToRecycleBin). Failed for an empty name.
RemoveOutcome deletePlayerBase(const std::string& folder, const std::string& fileName, Shell& shell,
                               Messages& messages);

// Appends a live player and returns its identifier (the record count before the append).
std::int32_t appendPlayer(const std::string& basePath, const HolderDetails& details, const FileOpener& opener = {});

// The seven texts of the record at position id (live or not). Throws IoError when id is outside.
HolderDetails readPlayer(const std::string& basePath, std::int32_t id, const FileOpener& opener = {});

// The whole record at position id.
PlayerRecord readPlayerRecord(const std::string& basePath, std::int32_t id, const FileOpener& opener = {});

struct LivePlayer {
    std::string Surname;
    std::string FirstName;
    std::int32_t Id = 0;
    bool operator==(const LivePlayer&) const = default;
};
// The live records in file order; Id is the record position (equal to its Id field in a sound file).
std::vector<LivePlayer> listLivePlayers(const std::string& basePath, const FileOpener& opener = {});

// Overwrites the record at position id with Id = id, empty texts and Deleted = 1. Throws IoError when
// id is outside the file.
void deletePlayer(const std::string& basePath, std::int32_t id, const FileOpener& opener = {});

// Number of whole records of a base.
std::int64_t playerCount(const std::string& basePath, const FileOpener& opener = {});

}  // namespace qv
