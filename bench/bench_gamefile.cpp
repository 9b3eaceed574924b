// Writing and reading a large game file: a French 90-ball game of 10000 cards and 200 strips is
// 11201 records. Prints the time of each step and how many write calls the whole-file writer made.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/GameFile.h"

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

}  // namespace

int main() {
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
    std::filesystem::remove_all(dir);
    return all.size() == static_cast<std::size_t>(kRecords) ? 0 : 1;
}
