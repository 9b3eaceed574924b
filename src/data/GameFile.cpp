/*
 * Implements checked record access on a game file and the all-or-nothing writing of a new one,
 * both over RawFile. Records are fixed blocks of kRec bytes and record n sits at byte n*kRec, so
 * counts come from the file size and every read, write and scan finds its offset by multiplying.
 * Scans read up to kBlockRecords records per readAt and pass each record's bytes to a visitor;
 * readAll and cardsInState are built on scan. NewGameFile gathers records in a block, writes full
 * blocks to a temporary file beside the target, and on commit syncs, closes and puts it in the
 * target's place; a failure, or destruction without commit, removes the temporary file.
 */
#include "data/GameFile.h"

#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>

#include "app/Helpers.h"
#include "data/DiskSync.h"
#include "data/IoError.h"

namespace qv {
namespace {

constexpr std::uint64_t kRec = CardRecord::kSize;
// 2048 records of 507 bytes make 1 038 336 bytes, the block size used both by scans and by
// NewGameFile's writes.
constexpr std::size_t kBlockRecords = 2048;  // about 1 MB per write

// Uses the given opener when there is one, else openRawFile; a null result from either becomes an
// IoError, so callers always get an open file.
std::unique_ptr<RawFile> openWith(const FileOpener& opener, const std::filesystem::path& path, OpenMode mode) {
    auto f = opener ? opener(path, mode) : openRawFile(path, mode);
    if (!f) throw IoError("cannot open file " + pathToUtf8(path));
    return f;
}

}  // namespace

GameFile GameFile::openForWriting(const std::string& path, const FileOpener& opener) {
    return GameFile(openWith(opener, pathFromUtf8(path), OpenMode::CreateOrUpdate));
}

GameFile GameFile::openForUpdate(const std::string& path, const FileOpener& opener) {
    return GameFile(openWith(opener, pathFromUtf8(path), OpenMode::Update));
}

GameFile GameFile::openForReading(const std::string& path, const FileOpener& opener) {
    return GameFile(openWith(opener, pathFromUtf8(path), OpenMode::Read));
}

GameFile::GameFile(std::unique_ptr<RawFile> file) : file_(std::move(file)) {}
GameFile::GameFile(GameFile&&) noexcept = default;
GameFile& GameFile::operator=(GameFile&&) noexcept = default;
GameFile::~GameFile() = default;

// Every access goes through here, so use after close() (file_ moved out) throws instead of
// dereferencing null.
RawFile& GameFile::file() {
    if (!file_) throw IoError("game file is closed");
    return *file_;
}

// Integer division drops a short last piece: with 507-byte records, a 1 200-byte file counts 2
// records.
std::int64_t GameFile::recordCount() {
    return static_cast<std::int64_t>(file().size() / kRec);
}

CardRecord GameFile::read(std::int64_t n) {
    const auto outside = [n] { return IoError("record " + std::to_string(n) + " is outside the game file"); };
    // Checked before multiplying: n at most max/kRec - 1 keeps both n*kRec and the record's end
    // within 64 bits.
    if (n < 0 || static_cast<std::uint64_t>(n) > std::numeric_limits<std::uint64_t>::max() / kRec - 1) throw outside();
    CardRecord::Bytes b;
    // One read: the file's size is only asked for when the read fails, to tell a record past the end
    // (or the short last piece) from a failing device.
    try {
        file().readAt(static_cast<std::uint64_t>(n) * kRec, b.data(), kRec);
    } catch (const IoError&) {
        // n >= recordCount covers a record wholly past the end and the short last piece, whose
        // index equals the count; a failure on a record inside the file is rethrown as it came.
        if (n >= recordCount()) throw outside();
        throw;
    }
    return CardRecord::fromBytes(b.data());
}

void GameFile::write(std::int64_t n, const CardRecord& record) {
    // Only 0..count is allowed: writing at count grows the file by one record, and anything
    // further would leave a gap.
    const std::int64_t count = recordCount();
    if (n < 0 || n > count) throw IoError("record " + std::to_string(n) + " is outside the game file");
    const auto b = record.toBytes();
    if (n == count)
        appendRecordAt(file(), static_cast<std::uint64_t>(n) * kRec, b.data(), kRec);
    else
        file().writeAt(static_cast<std::uint64_t>(n) * kRec, b.data(), kRec);
}

// Returns the position written, e.g. 101 for a file holding a header and 100 cards.
std::int64_t GameFile::append(const CardRecord& record) {
    const std::int64_t n = recordCount();
    write(n, record);
    return n;
}

void GameFile::scan(const std::function<bool(std::int64_t, const CardRecord&)>& visit) {
    // Each record is decoded only as it is visited, so a visitor that stops early saves the
    // decoding of the rest.
    scanBytes([&](std::int64_t n, const std::uint8_t* bytes) { return visit(n, CardRecord::fromBytes(bytes)); });
}

void GameFile::scanBytes(const std::function<bool(std::int64_t, const std::uint8_t*)>& visit) {
    // The count is taken once: records appended during the scan are not visited, and a short last
    // piece never is.
    const std::int64_t count = recordCount();
    std::vector<std::uint8_t> block;
    for (std::int64_t first = 0; first < count;) {
        // At most kBlockRecords per read: 5 000 records are read as 2048, 2048 and 904.
        const std::int64_t n = std::min<std::int64_t>(static_cast<std::int64_t>(kBlockRecords), count - first);
        // The bytes passed to visit lie in block, which the next resize reuses, so they are valid
        // only during that call.
        block.resize(static_cast<std::size_t>(n) * kRec);
        file().readAt(static_cast<std::uint64_t>(first) * kRec, block.data(), block.size());
        for (std::int64_t i = 0; i < n; ++i)
            if (!visit(first + i, block.data() + static_cast<std::size_t>(i) * kRec)) return;
        first += n;
    }
}

std::vector<CardRecord> GameFile::readAll() {
    std::vector<CardRecord> all;
    scan([&](std::int64_t, const CardRecord& r) {
        all.push_back(r);
        return true;
    });
    return all;
}

bool GameFile::updateCard(const std::string& cardNumber, const std::function<void(CardRecord&)>& change) {
    const auto n = StrToIntOpt(cardNumber);
    // Only 1..99999 are card numbers, so record 0, the header, is never changed here.
    if (!n || *n < 1 || *n > 99999) return false;
    CardRecord record = read(*n);
    // The record must start with the card's number in five digits (cardNumberText).
    char digits[5];
    // Fills the digits right to left with leading zeros: 42 gives 00042.
    for (int i = 4, v = *n; i >= 0; --i, v /= 10) digits[i] = static_cast<char>('0' + v % 10);
    // A mismatch means record n does not hold card n; nothing is written.
    if (record.CardText.size() < 5 || record.CardText.compare(0, 5, digits, 5) != 0) return false;
    change(record);
    // Record n was just read whole, so it lies inside the file: written back in place.
    const auto b = record.toBytes();
    file().writeAt(static_cast<std::uint64_t>(*n) * kRec, b.data(), kRec);
    return true;
}

std::vector<std::string> GameFile::cardsInState(const std::string& state, std::int64_t from, std::size_t limit) {
    std::vector<std::string> found;
    scan([&](std::int64_t n, const CardRecord& r) {
        // Records before from are still read and decoded, only skipped here.
        if (n < from) return true;
        // Exact text match: a RecordNo of "007" at position 7 does not count.
        if (r.RecordNo == std::to_string(n) && r.State == state) {
            found.push_back(r.cardNumber());
            // A limit of 0 never stops the scan; otherwise it stops as soon as limit cards are
            // found.
            if (limit != 0 && found.size() >= limit) return false;
        }
        return true;
    });
    return found;
}

std::optional<std::string> GameFile::firstCardInState(const std::string& state, std::int64_t from) {
    auto found = cardsInState(state, from, 1);
    if (found.empty()) return std::nullopt;
    return found.front();
}

void GameFile::close() {
    if (!file_) return;
    // file_ is emptied before closing, so even a close that throws leaves the object closed and
    // later calls throw.
    auto f = std::move(file_);
    f->close();
}

// ---------------------------------------------------------------------------------------------

NewGameFile::NewGameFile(const std::string& path, const FileOpener& opener)
    : target_(pathFromUtf8(path)), temp_(temporaryPathBeside(target_)) {
    // Only the temporary file is opened; the target is not touched until commit.
    file_ = openWith(opener, temp_, OpenMode::CreateNew);
    // Reserving a full block once keeps append from reallocating.
    block_.reserve(kBlockRecords * kRec);
}

NewGameFile::~NewGameFile() {
    // Does nothing when commit or an earlier discard already finished the file.
    discard();
}

void NewGameFile::append(const CardRecord& record) {
    if (done_) throw IoError("new game file already finished: " + pathToUtf8(target_));
    const std::size_t at = block_.size();
    block_.resize(at + kRec);
    // The record is encoded straight into the block's new tail.
    record.toBytes(block_.data() + at);
    ++count_;
    // A full block is written at once; a smaller remainder waits for commit.
    if (block_.size() >= kBlockRecords * kRec) flushBlock();
}

void NewGameFile::flushBlock() {
    if (block_.empty()) return;
    try {
        // Blocks go back to back at written_, the bytes already written.
        file_->writeAt(written_, block_.data(), block_.size());
    } catch (...) {
        // A failed write drops the whole temporary file, so no partial game survives; later calls
        // then throw.
        discard();
        throw;
    }
    // Advanced only after a successful write.
    written_ += block_.size();
    block_.clear();
}

void NewGameFile::commit() {
    if (done_) throw IoError("new game file already finished: " + pathToUtf8(target_));
    // Writes the last partial block; with no records at all, an empty file takes the target's
    // place.
    flushBlock();
    try {
        // Synced before closing and renaming, so the file holds every record before it takes the
        // target's name.
        file_->sync();
        file_->close();
        // Released before replaceFile, so the temporary file is closed when it is renamed.
        file_.reset();
        replaceFile(temp_, target_);
    } catch (...) {
        discard();
        throw;
    }
    // Set only after the rename, so the destructor's discard leaves the committed file alone.
    done_ = true;
}

void NewGameFile::discard() noexcept {
    // done_ is set first, so a discard reached again (from the destructor after a failure) does
    // nothing.
    if (done_) return;
    done_ = true;
    file_.reset();
    // The error_code overload keeps remove from throwing, as noexcept requires; an absent file is
    // not an error.
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
}

// When an append or commit throws, out's destructor removes the temporary file.
void writeNewGameFile(const std::string& path, const std::vector<CardRecord>& records, const FileOpener& opener) {
    NewGameFile out(path, opener);
    for (const auto& r : records) out.append(r);
    out.commit();
}

GameHeaderValues headerValuesOf(const CardRecord& record0) {
    GameHeaderValues v;
    // Kind and 75-ball mark need RecordNo to convert to 0; the capacity depends only on CardText.
    const auto no = StrToIntOpt(record0.RecordNo);
    if (no && *no == 0) {
        v.kind = record0.Phone;
        v.mark75 = record0.StripNo;
    }
    // A CardText shorter than five characters compares unequal, so capacity stays empty.
    if (record0.CardText.compare(0, 5, "00000") == 0) v.capacity = record0.Town;
    return v;
}

}  // namespace qv
