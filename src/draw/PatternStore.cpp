#include "draw/PatternStore.h"

#include <filesystem>
#include <fstream>

#include "app/Helpers.h"
#include "data/Ansi.h"
#include "draw/IoErrorShim.h"

namespace qv::draw {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRec = PatternRecord::kSize;

std::int64_t recordCount(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return -1;
    return static_cast<std::int64_t>(size / kRec);
}

void writeRecord(const std::string& path, std::int64_t pos, const PatternRecord& r) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!f) throw IoError("cannot open " + path);
    const auto bytes = r.encode();
    f.seekp(static_cast<std::streamoff>(pos * static_cast<std::int64_t>(kRec)));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    f.flush();
    if (!f) throw IoError("cannot write " + path);
}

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
    return (fs::path(localAppData) / "Quilvane" / "Masques").string();
}

std::string patternStorePath(const std::string& localAppData) {
    return (fs::path(patternFolderPath(localAppData)) / "LstPtrn.dat").string();
}

std::string patternCode(std::int32_t recNo) {
    return "P" + AddLeadingZeros(std::to_string(recNo), 4);
}

bool CreaBaseMasque(const std::string& path) {
    std::error_code ec;
    if (fs::exists(path, ec)) return fs::is_regular_file(path, ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    return static_cast<bool>(out);
}

std::int32_t WriteToTable(const std::string& path, const std::string& name, const std::string& cells) {
    const std::int64_t count = recordCount(path);
    if (count < 0) throw IoError("missing " + path);
    const auto recNo = static_cast<std::int32_t>(count);
    // Written at the end of the last whole record, so a short damaged tail is overwritten, not kept
    // between records.
    writeRecord(path, count, filled(recNo, name, name, cells, 0));
    return recNo;
}

bool UpdateTableReplace(const std::string& path, std::int32_t recNo, const std::string& name,
                        const std::string& cells) {
    const std::int64_t count = recordCount(path);
    if (recNo < 0 || recNo >= count) return false;
    writeRecord(path, recNo, filled(recNo, name, "", cells, 0));
    return true;
}

bool UpdateTable(const std::string& path, std::int32_t recNo) {
    const std::int64_t count = recordCount(path);
    if (recNo < 0 || recNo >= count) return false;
    writeRecord(path, recNo, filled(recNo, "", "", "", 1));
    return true;
}

std::optional<std::vector<PatternEntry>> MajLWBP(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<PatternEntry> out;
    std::array<std::uint8_t, kRec> buf{};
    std::int32_t pos = 0;
    while (in.read(reinterpret_cast<char*>(buf.data()), kRec)) {
        const PatternRecord r = PatternRecord::decode(buf.data());
        // The list keys rows by position: a record's own number field is not trusted.
        if (r.live()) out.push_back({pos, r.PatCode, r.PatName, r.PatCells});
        ++pos;
    }
    return out;
}

std::optional<PatternEntry> ClicOnLWB(const std::string& path, std::int32_t recNo) {
    if (recNo < 0) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::array<std::uint8_t, kRec> buf{};
    in.seekg(static_cast<std::streamoff>(static_cast<std::int64_t>(recNo) * static_cast<std::int64_t>(kRec)));
    if (!in.read(reinterpret_cast<char*>(buf.data()), kRec)) return std::nullopt;
    const PatternRecord r = PatternRecord::decode(buf.data());
    if (!r.live()) return std::nullopt;
    return PatternEntry{recNo, r.PatCode, r.PatName, r.PatCells};
}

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
    if (cells.find('B') == std::string::npos) return std::string(kMakePattern);
    return std::nullopt;
}

}  // namespace qv::draw
