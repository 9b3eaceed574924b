// Selling at the door: 2 000 sales of one card each into a game of 10 000 cards, each through the
// sales store (the ledger entry written and put on the disk, then the card marked sold), against the
// floor of the same work done with the bare steps: one card updated under the read-check-write rule
// (GameFile::updateCard, as bench_gamefile measures it) plus one line appended to a file and put on
// the disk. bench_sales [SALES] [RUNS] (2000 and 3 by default); the runs alternate both sides in one
// process, each on a fresh game. Prints both sides' per-sale times and the ratio (goal: within 1.5x).
// Fails when a sale was not made or the ledger does not hold every entry.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/GameFile.h"
#include "data/RawFile.h"
#include "data/SalesLedger.h"
#include "data/Takings.h"
#include "distribution/SalesStore.h"
#include "support/GameBuilder.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The sales through the store; returns the milliseconds of all of them.
double storeSales(const std::string& game, int sales) {
    qv::sale::FileSalesStore store(game, "A");
    const auto t = Clock::now();
    for (int n = 1; n <= sales; ++n) {
        qv::sale::SaleOrder order;
        order.cards = {qv::cardNumberText(n)};
        order.desk = "Desk 1";
        order.amount = 300;
        order.proposed = 300;
        order.lines = {{{1, false, 300}, 1}};
        const auto out = store.sell(order, "13/12/2026 21:30:00");
        if (out.status != qv::sale::SaleOutcome::Status::Sold || out.sold.size() != 1) {
            std::fprintf(stderr, "sale %d was not made\n", n);
            std::exit(1);
        }
    }
    const double took = ms(t, Clock::now());
    const qv::Takings takings = qv::takingsOf(qv::readLedger(qv::gameSalesPath(game)));
    if (takings.sales != sales || takings.total != 300LL * sales) {
        std::fprintf(stderr, "the ledger holds %d sales of %d\n", takings.sales, sales);
        std::exit(1);
    }
    return took;
}

// The bare steps: the card updated in the game file, one line appended to a file and put on the disk.
double floorSales(const std::string& game, int sales) {
    const std::filesystem::path log = std::filesystem::path(game).parent_path() / "floor.log";
    const std::string line = "S 1 13/12/2026%2021:30:00 Desk%201 cash 300 300 00001 1x1c:300 \n";
    const auto t = Clock::now();
    std::uint64_t end = 0;
    for (int n = 1; n <= sales; ++n) {
        auto g = qv::GameFile::openForUpdate(game);
        if (!g.updateCard(qv::cardNumberText(n), [](qv::CardRecord& r) { r.State = "J"; })) std::exit(1);
        g.close();
        auto f = qv::openRawFile(log, qv::OpenMode::CreateOrUpdate);
        f->writeAt(end, reinterpret_cast<const std::uint8_t*>(line.data()), line.size());
        f->sync();
        f->close();
        end += line.size();
    }
    const double took = ms(t, Clock::now());
    if (std::filesystem::file_size(log) != end) std::exit(1);
    return took;
}

}  // namespace

int main(int argc, char** argv) {
    const int sales = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qv-bench-sales";
    std::vector<double> store, floor, ratio;
    for (int run = 0; run < runs; ++run) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string a = (dir / "Store.dat").string(), b = (dir / "Floor.dat").string();
        qv::test::writeGame(a, 10000, "D");
        qv::test::writeGame(b, 10000, "D");
        const double sa = storeSales(a, sales) / sales;
        const double sb = floorSales(b, sales) / sales;
        store.push_back(sa);
        floor.push_back(sb);
        ratio.push_back(sa / sb);
    }
    std::filesystem::remove_all(dir);
    std::printf("%d sales of one card into a game of 10000 cards, %d runs\n", sales, runs);
    std::printf(
        "sale_ratio: min=%.2f median=%.2f (store median %.3f ms a sale, floor median %.3f ms a sale: card "
        "update + synced append; goal 1.5)\n",
        *std::min_element(ratio.begin(), ratio.end()), median(ratio), median(store), median(floor));
    return 0;
}
