#pragma once
// A game file: 507-byte card records back to back, record 0 being the game header and record n card n.
// Every operation is checked and throws IoError on failure; the file is closed when the object goes
// away, also after an error.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/CardRecord.h"
#include "data/RawFile.h"

namespace qv {

class GameFile {
public:
    // Read and write; an absent file is created empty, an existing one is not truncated.
    static GameFile openForWriting(const std::string& path, const FileOpener& opener = {});
    // Read and write an existing file.
    static GameFile openForUpdate(const std::string& path, const FileOpener& opener = {});
    // Read only (lists, lookups, draws): works on a read-only file too.
    static GameFile openForReading(const std::string& path, const FileOpener& opener = {});

    explicit GameFile(std::unique_ptr<RawFile> file);
    GameFile(GameFile&&) noexcept;
    GameFile& operator=(GameFile&&) noexcept;
    ~GameFile();

    // File size / 507; a short last piece is not a record.
    std::int64_t recordCount();
    // Record n; throws when n is outside the file.
    CardRecord read(std::int64_t n);
    // Writes record n in place, or at the end when n equals the record count.
    void write(std::int64_t n, const CardRecord& record);
    // Writes at position = record count; returns that position.
    std::int64_t append(const CardRecord& record);
    // Reads every record from record 0 in order; visit returns false to stop early.
    void scan(const std::function<bool(std::int64_t n, const CardRecord& record)>& visit);
    // The same over the records' 507 bytes, undecoded: for readers that keep only a few records.
    void scanBytes(const std::function<bool(std::int64_t n, const std::uint8_t* bytes)>& visit);
    std::vector<CardRecord> readAll();

    // The update rule for one existing card: read record n (n = cardNumber as an integer), compare its
    // first five CardText characters with cardNumber in five digits; when they match, let change set the
    // fields it names and write the record back. Returns false (and leaves the record as it is) when the
    // number differs or is not a card number. Throws IoError when the record cannot be read or written.
    bool updateCard(const std::string& cardNumber, const std::function<void(CardRecord&)>& change);

    // Card numbers (five digits) of the records n >= from whose RecordNo is n in decimal and whose State
    // is state, in file order; at most limit of them (0 = all).
    std::vector<std::string> cardsInState(const std::string& state, std::int64_t from = 1, std::size_t limit = 0);
    // The first such card, if any.
    std::optional<std::string> firstCardInState(const std::string& state, std::int64_t from = 1);

    // Closes the file, throwing when the close fails. Later calls throw.
    void close();

private:
    RawFile& file();
    std::unique_ptr<RawFile> file_;
};

// Writes a new game file whole: the records go to a temporary file in the same folder, which replaces
// the target only when every record is written. A failure (or destruction without commit) removes the
// temporary file and leaves the target name as it was. Records are gathered in large blocks so that a
// game of thousands of records takes a handful of writes.
class NewGameFile {
public:
    explicit NewGameFile(const std::string& path, const FileOpener& opener = {});
    NewGameFile(const NewGameFile&) = delete;
    NewGameFile& operator=(const NewGameFile&) = delete;
    ~NewGameFile();

    // Adds the next record (its position is the number of records added before).
    void append(const CardRecord& record);
    std::int64_t recordCount() const { return count_; }
    // Writes what is left, closes the temporary file and renames it to the target.
    void commit();
    // Drops the temporary file; the target is untouched.
    void discard() noexcept;

private:
    void flushBlock();

    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::unique_ptr<RawFile> file_;
    std::vector<std::uint8_t> block_;
    std::uint64_t written_ = 0;
    std::int64_t count_ = 0;
    bool done_ = false;
};

// Writes all records as a new game file in one go (through NewGameFile).
void writeNewGameFile(const std::string& path, const std::vector<CardRecord>& records, const FileOpener& opener = {});

// The values of a game header (record 0). Each is empty when not present.
struct GameHeaderValues {
    std::string kind;      // Phone: "A" or "M", when RecordNo converts to 0
    std::string mark75;    // StripNo: "US" or empty, when RecordNo converts to 0
    std::string capacity;  // Town, when CardText starts with "00000"
};
GameHeaderValues headerValuesOf(const CardRecord& record0);

}  // namespace qv
