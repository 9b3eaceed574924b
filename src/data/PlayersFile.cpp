/*
 * Runs the players-base operations on a RawFile. Each public function opens the base through
 * openBase, does one read or write at id × 164 and closes explicitly, so a failing flush throws.
 * The record count is the file size divided by 164 with the remainder dropped. A player's
 * identifier is its position, so a deletion overwrites a record in place and no later record
 * shifts.
 */
#include "data/PlayersFile.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "app/Helpers.h"
#include "app/Recycle.h"
#include "app/Shell.h"
#include "data/GameCatalogue.h"
#include "data/IoError.h"

namespace qv {
namespace {

constexpr std::uint64_t kRec = PlayerRecord::kSize;

// Throws when the opener returns nothing or the file exceeds kMaxPlayerRecords × 164 = 32,800,000
// bytes, so no caller sees an oversized base.
std::unique_ptr<RawFile> openBase(const std::string& path, OpenMode mode, const FileOpener& opener) {
    const auto p = pathFromUtf8(path);
    auto f = opener ? opener(p, mode) : openRawFile(p, mode);
    if (!f) throw IoError("cannot open players file " + path);
    refuseLargerThan(f->size(), static_cast<std::uint64_t>(kMaxPlayerRecords) * kRec, path);
    return f;
}

// A partial tail does not count: a 330-byte file holds 2 records, and its last 2 bytes are a piece
// that an append could not cut back.
std::int64_t countOf(RawFile& f) {
    return static_cast<std::int64_t>(f.size() / kRec);
}

// Identifiers run from 0 to count − 1; in a 2-record file, id 2 and every negative id throw.
void checkId(RawFile& f, std::int32_t id, const std::string& path) {
    if (id < 0 || id >= countOf(f)) throw IoError("player " + std::to_string(id) + " is outside " + path);
}

}  // namespace

std::vector<std::string> listPlayerBases(const std::string& folder) {
    // The same rule as the game lists: files named exactly "*.dat", folders skipped, sorted alike.
    return listGames(folder, "");
}

std::string playerBaseFileName(const std::string& name) {
    const std::string clean = TraiteNomFic(Trim(name));
    if (clean.empty()) return {};
    return clean + ".dat";
}

std::string createPlayerBase(const std::string& folder, const std::string& name, const FileOpener& opener) {
    const std::string fileName = playerBaseFileName(name);
    if (fileName.empty()) throw IoError("a players base needs a name");
    std::error_code ec;
    if (!std::filesystem::is_directory(pathFromUtf8(folder), ec))
        throw IoError("players folder " + folder + " does not exist");
    const std::string path = joinPath(folder, fileName);
    // An error while checking counts as existing, so a file whose absence is not confirmed is
    // never opened for creation.
    if (std::filesystem::exists(pathFromUtf8(path), ec) || ec) throw IoError("players base " + path + " exists");
    try {
        auto f = openBase(path, OpenMode::CreateOrUpdate, opener);
        // The explicit close makes a failing flush throw inside the try, so the half-made file is
        // removed.
        f->close();
    } catch (...) {
        // A base that could not be made whole is not left behind to block its own name.
        std::filesystem::remove(pathFromUtf8(path), ec);
        throw;
    }
    return fileName;
}

RemoveOutcome deletePlayerBase(const std::string& folder, const std::string& fileName, Shell& shell,
                               Messages& messages) {
    // An empty name is refused here, so joinPath never gets one and the folder alone is never
    // passed on for removal.
    if (fileName.empty()) return RemoveOutcome::Failed;
    return removeToRecycleBin(shell, messages, joinPath(folder, fileName));
}

std::int32_t appendPlayer(const std::string& basePath, const HolderDetails& details, const FileOpener& opener) {
    auto f = openBase(basePath, OpenMode::Update, opener);
    const std::int64_t count = countOf(*f);
    if (count >= std::numeric_limits<std::int32_t>::max()) throw IoError("players file " + basePath + " is full");
    PlayerRecord r;
    r.Id = static_cast<std::int32_t>(count);
    r.details = details;
    const auto b = r.toBytes();
    // Writes at count × 164, not at the file size: in a 330-byte file the new record goes at 328
    // and covers the stray 2-byte piece.
    appendRecordAt(*f, static_cast<std::uint64_t>(count) * kRec, b.data(), kRec);
    f->close();
    return r.Id;
}

PlayerRecord readPlayerRecord(const std::string& basePath, std::int32_t id, const FileOpener& opener) {
    auto f = openBase(basePath, OpenMode::Read, opener);
    checkId(*f, id, basePath);
    PlayerRecord::Bytes b;
    f->readAt(static_cast<std::uint64_t>(id) * kRec, b.data(), kRec);
    f->close();
    return PlayerRecord::fromBytes(b.data());
}

HolderDetails readPlayer(const std::string& basePath, std::int32_t id, const FileOpener& opener) {
    return readPlayerRecord(basePath, id, opener).details;
}

std::vector<LivePlayer> listLivePlayers(const std::string& basePath, const FileOpener& opener) {
    auto f = openBase(basePath, OpenMode::Read, opener);
    const std::int64_t count = countOf(*f);
    // The whole base is read in one call, at most 32,800,000 bytes after openBase's cap; the next
    // line skips the read for an empty base.
    std::vector<std::uint8_t> all(static_cast<std::size_t>(count) * kRec);
    if (!all.empty()) f->readAt(0, all.data(), all.size());
    f->close();
    std::vector<LivePlayer> live;
    for (std::int64_t i = 0; i < count; ++i) {
        const auto r = PlayerRecord::fromBytes(all.data() + static_cast<std::size_t>(i) * kRec);
        // The position is the identifier the other operations use, even if a damaged Id field disagrees.
        if (!r.Deleted) live.push_back({r.details.Surname, r.details.FirstName, static_cast<std::int32_t>(i)});
    }
    return live;
}

void deletePlayer(const std::string& basePath, std::int32_t id, const FileOpener& opener) {
    auto f = openBase(basePath, OpenMode::Update, opener);
    checkId(*f, id, basePath);
    PlayerRecord r;
    // Only Id and Deleted are set, so the texts are blanked; the slot keeps its position and later
    // identifiers stay valid.
    r.Id = id;
    r.Deleted = true;
    const auto b = r.toBytes();
    f->writeAt(static_cast<std::uint64_t>(id) * kRec, b.data(), kRec);
    f->close();
}

std::int64_t playerCount(const std::string& basePath, const FileOpener& opener) {
    auto f = openBase(basePath, OpenMode::Read, opener);
    const auto n = countOf(*f);
    f->close();
    return n;
}

}  // namespace qv
