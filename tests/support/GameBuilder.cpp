/*
 * Builds game files whose card texts are derived from the card number alone, so tests can predict
 * each card, and writes them with writeNewGameFile. Other helpers read records back or change them
 * through GameFile, copy raw bytes in and out, and make a scratch folder that TempDir removes on
 * destruction.
 */
#include "GameBuilder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "data/GameFile.h"
#include "data/RawFile.h"

namespace qv::test {
namespace {

std::string two(int v) {
    // Pads to two digits, so it suits only values 0 to 99.
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

}  // namespace

std::string cardText90(long long n) {
    // Rows use columns {0,1,2,3,4}, {4,5,6,7,8}, {0,2,5,6,8}.
    static const bool used[3][9] = {
        {1, 1, 1, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 1, 1, 1, 1}, {1, 0, 1, 0, 0, 1, 1, 0, 1}};
    std::string text = cardNumberText(n);
    for (int c = 0; c < 9; ++c) {
        // Each column takes its own two bits of n as a shift of 0 to 3. Texts are written column
        // by column, three cells each. For n=0, column 0 gives 01,00,06, since rows 0 and 2 use
        // it. The highest value is column 8 with shift 3: 83 and 88.
        const int shift = static_cast<int>((n >> (2 * c)) & 3);
        const int base = c == 0 ? 1 : 10 * c;
        int k = 0;
        for (int r = 0; r < 3; ++r) {
            text += ',';
            text += used[r][c] ? two(base + shift + 5 * k++) : "00";
        }
    }
    return text;
}

std::string cardText75(long long n) {
    std::string text = cardNumberText(n);
    long long rest = n;
    for (int c = 0; c < 5; ++c) {
        // Each column takes one base-3 digit of n as its shift, and its five cells step by 3 from
        // 15c+1+shift. For n=0, column 0 gives 01,04,07,10,13, and a shift of 2 raises the top of
        // a column to 15c+15.
        const int shift = static_cast<int>(rest % 3);
        rest /= 3;
        for (int r = 0; r < 5; ++r) {
            text += ',';
            text += (c == 2 && r == 2) ? "ZZ" : two(15 * c + 1 + 3 * r + shift);
        }
    }
    return text;
}

void writeGame(const std::string& path, const GameSpec& spec) {
    std::vector<CardRecord> records;
    const auto text = [&](long long n) { return spec.is75 ? cardText75(n) : cardText90(n); };
    const std::string capacity = spec.capacity.empty() ? std::to_string(spec.states.size()) : spec.capacity;
    // The header takes the text of card 0, and the cards follow as records 1 to N.
    records.push_back(spec.manual ? manualHeader(spec.is75) : automaticHeader(text(0), capacity, spec.date, spec.is75));
    for (std::size_t i = 0; i < spec.states.size(); ++i) {
        const auto n = static_cast<long long>(i + 1);
        // Card numbers start at 1, because the header comes first.
        CardRecord r = newRecord(n);
        r.CardText = text(n);
        r.State = spec.states[i];
        r.StubFlag = spec.manual ? "N" : "S";
        r.DateText = spec.date;
        records.push_back(r);
    }
    writeNewGameFile(path, records);
}

void writeGame(const std::string& path, std::size_t cards, const std::string& state, bool is75, bool manual) {
    GameSpec spec;
    spec.states.assign(cards, state);
    spec.is75 = is75;
    spec.manual = manual;
    writeGame(path, spec);
}

CardRecord readRecord(const std::string& path, std::int64_t n) {
    return GameFile::openForReading(path).read(n);
}

void changeRecord(const std::string& path, std::int64_t n, const std::function<void(CardRecord&)>& change) {
    GameFile f = GameFile::openForUpdate(path);
    CardRecord r = f.read(n);
    change(r);
    // The record goes back to the same number n, whatever change did to its contents.
    f.write(n, r);
    f.close();
}

std::vector<CardRecord> readRecords(const std::string& path) {
    return GameFile::openForReading(path).readAll();
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(pathFromUtf8(path), std::ios::binary);
    if (!in) throw std::runtime_error("test: cannot read " + path);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeSparseFile(const std::string& path, std::uint64_t size) {
    // Creates or empties the file, then resize_file extends it with zero bytes.
    writeBytes(path, {});
    std::filesystem::resize_file(pathFromUtf8(path), size);
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(pathFromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream is checked only after the write, so a failed open or a failed write raises the
    // same error.
    if (!out) throw std::runtime_error("test: cannot write " + path);
}

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto dir =
        std::filesystem::temp_directory_path() / ("qv-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    path_ = pathToUtf8(dir);
}

TempDir::~TempDir() {
    std::error_code ec;
    // Restores owner rights first, so that remove_all can delete content a test made read-only.
    // Errors go to ec, so the destructor never throws.
    std::filesystem::permissions(pathFromUtf8(path_), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(pathFromUtf8(path_), ec);
}

std::string TempDir::file(const std::string& name) const {
    return joinPath(path_, name);
}

}  // namespace qv::test
