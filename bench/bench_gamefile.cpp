// Writing and reading a large game file: a French 90-ball game of 10000 cards and 200 strips is
// 11201 records. Prints the time of each step and how many write calls the whole-file writer made,
// then two ratios against what the job needs at the least, side A and side B alternated in one
// process over several runs (bench_gamefile [RUNS], 7 by default):
//   update_ratio: every card updated under the read-check-write rule (GameFile::updateCard) against
//                 plain positioned reads and writes of the same records (one read and one write each);
//   write_ratio:  writing the whole game file (writeNewGameFile: temporary file, put on the disk,
//                 renamed) against one C fwrite of the same bytes, fclose and rename. The same floor
//                 with the file put on the disk (write_sync_ms) shows what the durable write costs.
// Each ratio line gives min and median over the runs, and both sides' median times. A last line splits
// the whole-file write into its steps (records encoded, written, put on the disk, renamed with the
// folder put on the disk), medians over the runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DiskSync.h"
#include "data/GameFile.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

std::string cardText(long long n) {
    std::string t = qv::cardNumberText(n);
    for (int c = 0; c < 27; ++c) {
        const int v = (c % 3 == 1) ? 0 : (c / 3) * 10 + 1 + static_cast<int>((n + c) % 9);
        t += ',';
        t += v < 10 ? "0" + std::to_string(v) : std::to_string(v);
    }
    return t;
}

// Counts the writes that reach the real file.
class CountingFile : public qv::RawFile {
public:
    CountingFile(std::unique_ptr<qv::RawFile> inner, int& writes) : inner_(std::move(inner)), writes_(writes) {}
    std::uint64_t size() override { return inner_->size(); }
    void readAt(std::uint64_t o, std::uint8_t* b, std::size_t n) override { inner_->readAt(o, b, n); }
    void writeAt(std::uint64_t o, const std::uint8_t* d, std::size_t n) override {
        ++writes_;
        inner_->writeAt(o, d, n);
    }
    void sync() override { inner_->sync(); }
    void close() override { inner_->close(); }

private:
    std::unique_ptr<qv::RawFile> inner_;
    int& writes_;
};

// Plain positioned reads and writes on one open file: the floor of a card update.
class PlainFile {
public:
    explicit PlainFile(const std::filesystem::path& path) {
#ifdef _WIN32
        h_ = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ok_ = h_ != INVALID_HANDLE_VALUE;
#else
        fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        ok_ = fd_ >= 0;
#endif
    }
    ~PlainFile() {
#ifdef _WIN32
        if (ok_) CloseHandle(h_);
#else
        if (ok_) ::close(fd_);
#endif
    }
    bool ok() const {
        return ok_;
    }
    bool readAt(std::uint64_t offset, std::uint8_t* b, std::size_t n) {
#ifdef _WIN32
        OVERLAPPED o{};
        o.Offset = static_cast<DWORD>(offset);
        o.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        return ReadFile(h_, b, static_cast<DWORD>(n), &got, &o) && got == n;
#else
        return ::pread(fd_, b, n, static_cast<off_t>(offset)) == static_cast<ssize_t>(n);
#endif
    }
    bool writeAt(std::uint64_t offset, const std::uint8_t* b, std::size_t n) {
#ifdef _WIN32
        OVERLAPPED o{};
        o.Offset = static_cast<DWORD>(offset);
        o.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD put = 0;
        return WriteFile(h_, b, static_cast<DWORD>(n), &put, &o) && put == n;
#else
        return ::pwrite(fd_, b, n, static_cast<off_t>(offset)) == static_cast<ssize_t>(n);
#endif
    }

private:
    bool ok_ = false;
#ifdef _WIN32
    HANDLE h_ = INVALID_HANDLE_VALUE;
#else
    int fd_ = -1;
#endif
};

// Side A and side B of a ratio, alternated (A first in even runs, B first in odd ones).
struct Ratio {
    std::vector<double> a, b, r;
    template <class A, class B>
    void run(int runs, A sideA, B sideB) {
        for (int i = 0; i < runs; ++i) {
            double ta = 0, tb = 0;
            if (i % 2 == 0) {
                ta = sideA();
                tb = sideB();
            } else {
                tb = sideB();
                ta = sideA();
            }
            a.push_back(ta);
            b.push_back(tb);
            r.push_back(ta / tb);
        }
    }
    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t m = v.size() / 2;
        return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
    }
    void print(const char* name, const char* sideA, const char* sideB) const {
        std::printf("%s: min=%.2f median=%.2f over %zu runs (%s median %.2f ms, %s median %.2f ms)\n", name,
                    *std::min_element(r.begin(), r.end()), median(r), r.size(), sideA, median(a), sideB, median(b));
    }
};

// Updates every card of the game at path under the read-check-write rule, the state going to state.
double updateAllCards(const std::string& path, int cards, const char* state) {
    const auto t = Clock::now();
    auto u = qv::GameFile::openForUpdate(path);
    int updated = 0;
    for (int n = 1; n <= cards; ++n)
        updated += u.updateCard(qv::cardNumberText(n), [&](qv::CardRecord& r) { r.State = state; }) ? 1 : 0;
    u.close();
    const double took = ms(t, Clock::now());
    if (updated != cards) {
        std::fprintf(stderr, "updated %d cards of %d\n", updated, cards);
        std::exit(1);
    }
    return took;
}

// The same records read and written back with plain positioned calls: the number checked and the
// state letter set in the bytes.
double plainUpdateAllCards(const std::string& path, int cards, char state) {
    const auto t = Clock::now();
    PlainFile f{std::filesystem::path(path)};
    std::uint8_t b[qv::CardRecord::kSize];
    for (int n = 1; n <= cards && f.ok(); ++n) {
        const std::uint64_t at = static_cast<std::uint64_t>(n) * qv::CardRecord::kSize;
        if (!f.readAt(at, b, sizeof b)) std::exit(1);
        const std::string number = qv::cardNumberText(n);
        if (std::memcmp(b + qv::CardRecord::kCardText.offset + 1, number.data(), 5) != 0) std::exit(1);
        b[qv::CardRecord::kState.offset + 1] = static_cast<std::uint8_t>(state);
        if (!f.writeAt(at, b, sizeof b)) std::exit(1);
    }
    if (!f.ok()) std::exit(1);
    return ms(t, Clock::now());
}

// One fwrite of the whole content, fclose, rename over path (and, with sync, the file put on the disk
// before the rename).
double plainWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, bool sync) {
    const auto t = Clock::now();
    const auto temp = path.parent_path() / "plain.tmp";
    std::FILE* f = std::fopen(temp.string().c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) std::exit(1);
    if (sync) qv::syncFileToDisk(temp);
    std::filesystem::rename(temp, path);
    return ms(t, Clock::now());
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const auto dir = std::filesystem::temp_directory_path() / "qv-bench-gamefile";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "Bench.dat").string();
    constexpr int kRecords = 11201;

    const auto t0 = Clock::now();
    std::vector<qv::CardRecord> records;
    records.reserve(kRecords);
    records.push_back(qv::automaticHeader(cardText(0), "11200", "12/12/2026", false));
    for (int n = 1; n < kRecords; ++n) {
        qv::CardRecord r = qv::newRecord(n);
        r.CardText = cardText(n);
        r.State = "D";
        r.StubFlag = "S";
        if (n <= 10000)
            r.DateText = "12/12/2026";
        else
            r.StripNo = qv::cardNumberText((n - 10001) / 6 + 1).substr(2);
        records.push_back(std::move(r));
    }
    const auto t1 = Clock::now();

    int writes = 0;
    const qv::FileOpener counting = [&](const std::filesystem::path& p, qv::OpenMode m) {
        return std::make_unique<CountingFile>(qv::openRawFile(p, m), writes);
    };
    qv::writeNewGameFile(path, records, counting);
    const auto t2 = Clock::now();

    auto f = qv::GameFile::openForReading(path);
    const auto all = f.readAll();
    f.close();
    const auto t3 = Clock::now();

    auto u = qv::GameFile::openForUpdate(path);
    int updated = 0;
    for (int n = 1; n <= 1000; ++n)
        updated += u.updateCard(qv::cardNumberText(n), [](qv::CardRecord& r) { r.State = "E"; }) ? 1 : 0;
    const auto first = u.firstCardInState("D");
    u.close();
    const auto t4 = Clock::now();

    std::printf("build %d records in memory: %.1f ms\n", kRecords, ms(t0, t1));
    std::printf("write new game file (%zu bytes, %d write calls): %.1f ms\n",
                static_cast<std::size_t>(kRecords) * qv::CardRecord::kSize, writes, ms(t1, t2));
    std::printf("read all %zu records: %.1f ms\n", all.size(), ms(t2, t3));
    std::printf("update %d cards one by one, then find the first in state D (%s): %.1f ms\n", updated,
                first.value_or("none").c_str(), ms(t3, t4));

    // Ratios, side A and side B alternated.
    const int cards = kRecords - 1;
    Ratio update;
    int pass = 0;
    update.run(
        runs, [&] { return updateAllCards(path, cards, pass++ % 2 ? "D" : "E"); },
        [&] { return plainUpdateAllCards(path, cards, pass++ % 2 ? 'D' : 'E'); });
    update.print("update_ratio", "update_card_ms", "positioned_ms");

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kRecords) * qv::CardRecord::kSize);
    for (int n = 0; n < kRecords; ++n)
        records[static_cast<std::size_t>(n)].toBytes(bytes.data() + n * qv::CardRecord::kSize);
    const auto plainPath = dir / "Plain.dat";
    Ratio write, writeSync;
    write.run(
        runs,
        [&] {
            const auto t = Clock::now();
            qv::writeNewGameFile(path, records);
            return ms(t, Clock::now());
        },
        [&] { return plainWholeFile(plainPath, bytes, false); });
    write.print("write_ratio", "write_game_ms", "fwrite_rename_ms");
    writeSync.run(
        runs,
        [&] {
            const auto t = Clock::now();
            qv::writeNewGameFile(path, records);
            return ms(t, Clock::now());
        },
        [&] { return plainWholeFile(plainPath, bytes, true); });
    writeSync.print("write_sync_ratio", "write_game_ms", "fwrite_sync_rename_ms");

    std::vector<double> encode, put, sync, rename;
    for (int i = 0; i < runs; ++i) {
        auto t = Clock::now();
        std::vector<std::uint8_t> b(bytes.size());
        for (int n = 0; n < kRecords; ++n)
            records[static_cast<std::size_t>(n)].toBytes(b.data() + n * qv::CardRecord::kSize);
        encode.push_back(ms(t, Clock::now()));
        const auto temp = dir / "steps.tmp";
        t = Clock::now();
        auto f = qv::openRawFile(temp, qv::OpenMode::CreateNew);
        f->writeAt(0, b.data(), b.size());
        put.push_back(ms(t, Clock::now()));
        t = Clock::now();
        f->sync();
        f->close();
        sync.push_back(ms(t, Clock::now()));
        t = Clock::now();
        qv::replaceFile(temp, dir / "Steps.dat");
        rename.push_back(ms(t, Clock::now()));
    }
    std::printf(
        "write_steps: encode median %.2f ms, write %.2f ms, put on the disk %.2f ms, rename and folder "
        "put on the disk %.2f ms\n",
        Ratio::median(encode), Ratio::median(put), Ratio::median(sync), Ratio::median(rename));

    std::filesystem::remove_all(dir);
    return all.size() == static_cast<std::size_t>(kRecords) ? 0 : 1;
}
