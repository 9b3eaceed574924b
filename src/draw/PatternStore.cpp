/*
 * Keeps patterns in a flat file of 248-byte records, record i at byte 248 * i, with
 * PatternRecord::encode and decode mapping each field to a fixed offset. The writers open the
 * existing store for update and count whole records from its size. They then either append at the
 * end or overwrite one record in place. A removal writes a blanked record with its deleted flag
 * set. The readers decode records from the start of the file and turn an IoError into nothing.
 * SortChaine and MajCases convert between 25 squares and their comma-separated B/W text.
 */
#include "draw/PatternStore.h"

#include <climits>
#include <filesystem>

#include "app/Helpers.h"
#include "data/Ansi.h"
#include "data/IoError.h"

namespace qv::draw {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRec = PatternRecord::kSize;

// A caller-supplied opener, when set, is used in place of openRawFile.
std::unique_ptr<RawFile> open(const std::string& path, OpenMode mode, const FileOpener& opener) {
    return opener ? opener(pathFromUtf8(path), mode) : openRawFile(pathFromUtf8(path), mode);
}

// Opens the existing store, checks that record pos may be written (an existing record, or the end
// when append), and writes it.
bool writeRecord(const std::string& path, std::int64_t pos, bool append, const PatternRecord& r,
                 const FileOpener& opener) {
    auto file = open(path, OpenMode::Update, opener);
    // Only whole records count: a 500-byte file holds 2 records (496 bytes) and its last 4 bytes
    // are ignored.
    const auto count = static_cast<std::int64_t>(file->size() / kRec);
    // With 3 records, append accepts only pos 3 and a rewrite accepts only 0 to 2; anything else
    // returns false before writing.
    if (append ? pos != count : (pos < 0 || pos >= count)) return false;
    const auto bytes = r.encode();
    if (append)
        appendRecordAt(*file, static_cast<std::uint64_t>(pos) * kRec, bytes.data(), bytes.size());
    else
        file->writeAt(static_cast<std::uint64_t>(pos) * kRec, bytes.data(), bytes.size());
    file->close();
    return true;
}

// Both cell fields get the same text and flag sets both flag bytes; flag 1 makes the record not
// live.
PatternRecord filled(std::int32_t recNo, const std::string& name, const std::string& name2, const std::string& cells,
                     std::uint8_t flag) {
    PatternRecord r;
    r.PatRecNo = recNo;
    r.PatCode = patternCode(recNo);
    r.PatName = name;
    r.PatName2 = name2;
    r.PatCells = cells;
    r.PatCells2 = cells;
    r.PatDeleted = r.PatFlag2 = flag;
    return r;
}

}  // namespace

// Each string takes its capacity plus one byte, so fields run back to back (4 + 9 = 13, 13 + 26 =
// 39, and so on up to 215 + 31 = 246); the last two bytes stay zero.
std::array<std::uint8_t, PatternRecord::kSize> PatternRecord::encode() const {
    std::array<std::uint8_t, kSize> b{};
    writeInt32LE(b.data() + 0, PatRecNo);
    writeShortString(b.data() + 4, 8, PatCode);
    writeShortString(b.data() + 13, 25, PatName);
    writeShortString(b.data() + 39, 25, PatName2);
    writeShortString(b.data() + 65, 60, PatCells);
    writeShortString(b.data() + 126, 55, PatCells2);
    b[182] = PatDeleted;
    b[183] = PatFlag2;
    writeShortString(b.data() + 184, 30, PatSpare1);
    writeShortString(b.data() + 215, 30, PatSpare2);
    return b;
}

PatternRecord PatternRecord::decode(const std::uint8_t* b) {
    PatternRecord r;
    r.PatRecNo = readInt32LE(b + 0);
    r.PatCode = readShortString(b + 4, 8);
    r.PatName = readShortString(b + 13, 25);
    r.PatName2 = readShortString(b + 39, 25);
    r.PatCells = readShortString(b + 65, 60);
    r.PatCells2 = readShortString(b + 126, 55);
    r.PatDeleted = b[182];
    r.PatFlag2 = b[183];
    r.PatSpare1 = readShortString(b + 184, 30);
    r.PatSpare2 = readShortString(b + 215, 30);
    return r;
}

std::string patternFolderPath(const std::string& localAppData) {
    return joinPath(joinPath(localAppData, "Quilvane"), "Masques");
}

std::string patternStorePath(const std::string& localAppData) {
    return joinPath(patternFolderPath(localAppData), "LstPtrn.dat");
}

std::string patternCode(std::int32_t recNo) {
    return "P" + AddLeadingZeros(std::to_string(recNo), 4);
}

bool CreaBaseMasque(const std::string& path, const FileOpener& opener) {
    std::error_code ec;
    // An existing path counts only when it is a regular file; a folder of that name gives false
    // and nothing is created.
    if (fs::exists(pathFromUtf8(path), ec)) return fs::is_regular_file(pathFromUtf8(path), ec);
    try {
        open(path, OpenMode::CreateOrUpdate, opener)->close();
        return true;
    } catch (const IoError&) {
        return false;
    }
}

std::int32_t WriteToTable(const std::string& path, const std::string& name, const std::string& cells,
                          const FileOpener& opener) {
    auto file = open(path, OpenMode::Update, opener);
    // Written after the last whole record, so a short damaged tail is overwritten, not kept between
    // records.
    const auto count = static_cast<std::int64_t>(file->size() / kRec);
    // The new record's number is the current count, which must fit in int32; 3 records give number
    // 3 at byte 744.
    if (count > INT32_MAX) throw IoError("pattern store full: " + path);
    const auto recNo = static_cast<std::int32_t>(count);
    // Added live (flag 0), with the name in both name fields.
    const auto bytes = filled(recNo, name, name, cells, 0).encode();
    appendRecordAt(*file, static_cast<std::uint64_t>(count) * kRec, bytes.data(), bytes.size());
    file->close();
    return recNo;
}

bool UpdateTableReplace(const std::string& path, std::int32_t recNo, const std::string& name, const std::string& cells,
                        const FileOpener& opener) {
    // Rewrites the code from recNo, empties PatName2 and writes flag 0, so replacing a removed
    // record makes it live again.
    return writeRecord(path, recNo, false, filled(recNo, name, "", cells, 0), opener);
}

bool UpdateTable(const std::string& path, std::int32_t recNo, const FileOpener& opener) {
    // Removal blanks every text but the code and sets flag 1; the record keeps its place, so later
    // numbers do not shift.
    return writeRecord(path, recNo, false, filled(recNo, "", "", "", 1), opener);
}

std::optional<std::vector<PatternEntry>> MajLWBP(const std::string& path, const FileOpener& opener) {
    try {
        auto file = open(path, OpenMode::Read, opener);
        const std::uint64_t count = file->size() / kRec;
        // Checked before allocating, so at most 100,000 * 248 bytes (about 24.8 MB) are read at
        // once.
        if (count > kMaxPatternRecords) return std::nullopt;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count * kRec));
        if (!bytes.empty()) file->readAt(0, bytes.data(), bytes.size());
        file->close();
        std::vector<PatternEntry> out;
        for (std::uint64_t i = 0; i < count; ++i) {
            const PatternRecord r = PatternRecord::decode(bytes.data() + i * kRec);
            // Rows are keyed by position: a record's own number field is not trusted.
            if (r.live()) out.push_back({static_cast<std::int32_t>(i), r.PatCode, r.PatName, r.PatCells});
        }
        return out;
    } catch (const IoError&) {
        return std::nullopt;
    }
}

bool patternStoreTooLarge(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(pathFromUtf8(path), ec);
    // A missing or unreadable file reports false.
    return !ec && size / kRec > kMaxPatternRecords;
}

std::optional<PatternEntry> ClicOnLWB(const std::string& path, std::int32_t recNo, const FileOpener& opener) {
    if (recNo < 0) return std::nullopt;
    try {
        auto file = open(path, OpenMode::Read, opener);
        const auto at = static_cast<std::uint64_t>(recNo) * kRec;
        // The whole record must lie inside the file: with 500 bytes, record 1 (bytes 248 to 495)
        // is read and record 2 is not.
        if (at + kRec > file->size()) return std::nullopt;
        std::array<std::uint8_t, kRec> buf{};
        file->readAt(at, buf.data(), buf.size());
        file->close();
        const PatternRecord r = PatternRecord::decode(buf.data());
        if (!r.live()) return std::nullopt;
        return PatternEntry{recNo, r.PatCode, r.PatName, r.PatCells};
    } catch (const IoError&) {
        return std::nullopt;
    }
}

// 25 letters joined by commas, 49 characters in all.
std::string SortChaine(const std::array<bool, 25>& black) {
    std::string s;
    for (std::size_t k = 0; k < 25; ++k) {
        if (k) s += ',';
        s += black[k] ? 'B' : 'W';
    }
    return s;
}

std::array<bool, 25> MajCases(const std::string& cells) {
    std::array<bool, 25> black{};
    std::size_t k = 0, start = 0;
    // Splits on commas; only a field exactly "B" is black. Missing fields stay white, extra fields
    // are ignored, and an empty text gives all white.
    while (k < 25 && start <= cells.size()) {
        std::size_t end = cells.find(',', start);
        if (end == std::string::npos) end = cells.size();
        black[k++] = cells.compare(start, end - start, "B") == 0;
        start = end + 1;
    }
    return black;
}

std::optional<std::string> patternEntryError(const std::string& name, const std::string& cells) {
    if (Trim(name).empty()) return std::string(kEnterPatternName);
    // The text counts as a pattern when it holds any 'B'.
    if (cells.find('B') == std::string::npos) return std::string(kMakePattern);
    return std::nullopt;
}

}  // namespace qv::draw
