// Times the draw engine on a whole game, as the draw window runs it (without the window).
//   bench_draw --game FILE --edition fr|uk|us --numbers K --results DIR
//              [--pattern-a CELLS] [--pattern-b CELLS] [--seed S]
// Every card of the game (records 1 to the end, in file order) is in play; the game's header says
// whether it is a 75-ball game. K numbers are drawn with the random draw (multiple-winner redraw on),
// then the session's end routine writes the results file into DIR (created when needed). CELLS is a
// pattern text (25 "B"/"W" separated by commas; 75-ball games only). With --seed the draws are
// repeatable. The last line printed is per_number_us=<mean time of one draw and its evaluation>, in
// processor time of the drawing thread (so that other programs on a busy machine do not count); the
// line before gives the same mean in wall-clock time.
//
//   bench_draw --versus-floor R --game FILE [--seed S]
// 90-ball games: R alternated runs of a whole session of 90 numbers against the floor of the job: for
// each number, visiting only the cards that hold it (the only cards whose lists can change: their
// marks, row counts and list). The engine runs as the draw window runs it, the redraw rule on and the
// system's random source reseeded before every number ("per_number_ratio"), and with the redraw off
// on the floor's own numbers ("per_number_ratio_redraw_off"). Before that the engine's lists are
// checked after every number of a session against lists rebuilt from every card. Prints
// "<ratio>: min=... median=..." with both sides' median time per number (processor time of the thread,
// in microseconds); exits 1 when the lists differ or a session did not call 90 numbers.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <random>
#include <string>

#include "app/Edition.h"
#include "app/Helpers.h"
#include "app/Messages.h"
#include "app/RandomSource.h"
#include "app/platform/QtServices.h"
#include "data/GameFile.h"
#include "draw/DrawEngine.h"
#include "draw/Results.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: bench_draw --game FILE --edition fr|uk|us --numbers K --results DIR [--pattern-a CELLS] "
                 "[--pattern-b CELLS] [--seed S]\n"
                 "       bench_draw --versus-floor R --game FILE [--seed S]\n");
    return 2;
}

// A repeatable generator: reseeding at each draw keeps the sequence of the given seed.
class SeededRandom final : public qv::RandomSource {
public:
    explicit SeededRandom(unsigned long long seed) : engine_(seed) {}
    int uniform(int low, int high) override {
        if (high <= low) return low;
        return std::uniform_int_distribution<int>(low, high - 1)(engine_);
    }
    void reseed() override {}

private:
    std::mt19937_64 engine_;
};

double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

class StderrMessages final : public qv::Messages {
public:
    void infoBox(const std::string&, const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    int dialog(const std::string&, const std::string& text, qv::DlgType, unsigned, unsigned) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        return qv::ResOK;
    }
    void plain(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

// The lowest list a 90-ball card goes in for the marked counts of its three rows: the first of the
// fourteen tests that holds, as a list index 0..5 (line near, line, two lines near, two lines, full
// card near, full card), 6 for none.
constexpr int levelOf(int r1, int r2, int r3) {
    const int all = r1 + r2 + r3;
    if (all == 14) return 4;
    if (all == 15) return 5;
    for (const int pair : {r1 + r2, r2 + r3, r1 + r3}) {
        if (pair == 9) return 2;
        if (pair == 10) return 3;
    }
    for (const int row : {r1, r2, r3}) {
        if (row == 4) return 0;
        if (row == 5) return 1;
    }
    return 6;
}

// The floor: cards parsed beforehand into, for each number, the cards holding it and the row of the
// cell; per card the marked count of each row and its list.
class FloorDraw {
public:
    explicit FloorDraw(const std::vector<std::string>& texts)
        : rows_(texts.size()), level_(texts.size(), 6), slots_(7 * texts.size()) {
        for (auto& l : lists_) l.reserve(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string& t = texts[i];
            std::size_t at = t.find(',');
            for (int k = 0; k < 27 && at != std::string::npos; ++k) {
                const std::size_t start = at + 1;
                at = t.find(',', start);
                const std::string cell = t.substr(start, (at == std::string::npos ? t.size() : at) - start);
                const int v = cell.size() == 2 ? qv::StrToIntOpt(cell).value_or(0) : 0;
                if (cell == "VV") ++rows_[i][static_cast<std::size_t>(k % 3)];
                if (v >= 1 && v <= 90)
                    holders_[static_cast<std::size_t>(v)].push_back({static_cast<std::uint32_t>(i), k % 3});
            }
        }
        for (int r1 = 0; r1 < 10; ++r1)
            for (int r2 = 0; r2 < 10; ++r2)
                for (int r3 = 0; r3 < 10; ++r3)
                    levels_[static_cast<std::size_t>((r1 * 10 + r2) * 10 + r3)] =
                        static_cast<std::uint8_t>(levelOf(r1, r2, r3));
        for (std::size_t i = 0; i < texts.size(); ++i) level_[i] = levelFor(rows_[i]);
    }

    // The floor: the cards holding the number, their row counts and list.
    void visit(int number) {
        for (const Holder& h : holders_[static_cast<std::size_t>(number)]) {
            auto& r = rows_[h.card];
            ++r[static_cast<std::size_t>(h.row)];
            level_[h.card] = levelFor(r);
        }
    }

    // The check: the number visited, then every card put into its list.
    void draw(int number) {
        visit(number);
        // One store per card, no branch: a card in no list goes to a seventh list that is never read.
        // Eight cards in no list are passed over at once.
        const auto n = static_cast<std::uint32_t>(level_.size());
        std::array<std::uint32_t*, 7> end;
        for (std::size_t l = 0; l < 7; ++l) end[l] = slots_.data() + l * n;
        const std::uint8_t* const level = level_.data();
        std::uint32_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, level + i, sizeof eight);
            if (eight == 0x0606060606060606ull) continue;
            for (std::uint32_t j = i; j < i + 8; ++j) *end[level[j]]++ = j;
        }
        for (; i < n; ++i) *end[level[i]]++ = i;
        for (std::size_t l = 0; l < 6; ++l) lists_[l].assign(slots_.data() + l * n, end[l]);
    }

    const std::array<std::vector<std::uint32_t>, 6>& lists() const { return lists_; }

private:
    struct Holder {
        std::uint32_t card;
        int row;
    };
    std::uint8_t levelFor(const std::array<std::uint8_t, 3>& r) const {
        return levels_[static_cast<std::size_t>((r[0] * 10 + r[1]) * 10 + r[2])];
    }
    std::array<std::vector<Holder>, 91> holders_;
    std::vector<std::array<std::uint8_t, 3>> rows_;
    std::vector<std::uint8_t> level_;
    std::array<std::uint8_t, 1000> levels_{};
    std::vector<std::uint32_t> slots_;
    std::array<std::vector<std::uint32_t>, 6> lists_;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The engine's six lists in the floor's order.
std::array<const qv::draw::CardList*, 6> engineLists(const qv::draw::DrawEngine& e) {
    return {&e.LineNear(),         &e.LineComplete(), &e.TwoLinesNear(),
            &e.TwoLinesComplete(), &e.FullCardNear(), &e.FullCardComplete()};
}

int versusFloor(int runs, const std::string& game, unsigned long long seed) {
    std::vector<std::string> cards;
    bool is75 = false;
    try {
        qv::GameFile file = qv::GameFile::openForReading(game);
        file.scan([&](std::int64_t n, const qv::CardRecord& r) {
            if (n == 0)
                is75 = qv::headerValuesOf(r).mark75 == "US";
            else
                cards.push_back(r.CardText);
            return true;
        });
        file.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot read %s: %s\n", game.c_str(), e.what());
        return 1;
    }
    if (is75) {
        std::fprintf(stderr, "the floor is written for 90-ball games\n");
        return 2;
    }
    using qv::draw::DrawEngine;
    const auto makeEngine = [&](qv::RandomSource& random, std::vector<int>* order, bool redraw) {
        DrawEngine::Hooks hooks;
        hooks.random = &random;
        hooks.pumpEvents = [] {};
        hooks.redraw = redraw;
        if (order) hooks.display = [order](int n) { order->push_back(n); };
        return std::make_unique<DrawEngine>(qv::draw::BallKind::Ninety, cards, std::move(hooks));
    };

    // The numbers of the session, and the floor's lists checked against the engine's.
    // (the redraw on as well: a withdrawn number must leave the lists as they were).
    std::vector<int> order;
    for (const bool redraw : {false, true}) {
        std::vector<int> called;
        SeededRandom random(seed);
        auto engine = makeEngine(random, &called, redraw);
        FloorDraw floor(cards);
        for (int k = 0; k < 90; ++k) {
            engine->DrawNumber();
            floor.draw(called.back());
            const auto mine = engineLists(*engine);
            for (std::size_t l = 0; l < 6; ++l)
                if (mine[l]->positions() != floor.lists()[l]) {
                    std::fprintf(stderr, "floor and engine differ at number %d (list %zu, redraw %s)\n", k + 1, l,
                                 redraw ? "on" : "off");
                    return 1;
                }
        }
        if (!redraw) order = called;
    }

    // Each run: the engine as the window runs it, the engine on the floor's numbers, the floor, in an
    // order that turns from run to run.
    std::vector<double> ratio, ratioOff, engineUs, engineOffUs, floorUs;
    int withdrawals = 0;
    bool whole = true;
    for (int run = 0; run < runs; ++run) {
        double on = 0, off = 0, floorSide = 0;
        for (int step = 0; step < 3; ++step) {
            const int side = (step + run) % 3;
            if (side == 0) {
                auto random = qv::makeSystemRandomSource();
                auto engine = makeEngine(*random, nullptr, true);
                const double start = threadCpuUs();
                for (int k = 0; k < 90; ++k) engine->DrawNumber();
                on = (threadCpuUs() - start) / 90;
                withdrawals += engine->WithdrawalCount();
                whole = whole && engine->DrawnNumbers().size() == 90;
            } else if (side == 1) {
                SeededRandom random(seed);
                auto engine = makeEngine(random, nullptr, false);
                const double start = threadCpuUs();
                for (int k = 0; k < 90; ++k) engine->DrawNumber();
                off = (threadCpuUs() - start) / 90;
                whole = whole && engine->DrawnNumbers().size() == 90;
            } else {
                FloorDraw floor(cards);
                const double start = threadCpuUs();
                for (int n : order) floor.visit(n);
                floorSide = (threadCpuUs() - start) / 90;
            }
        }
        engineUs.push_back(on);
        engineOffUs.push_back(off);
        floorUs.push_back(floorSide);
        ratio.push_back(on / floorSide);
        ratioOff.push_back(off / floorSide);
    }
    std::printf("cards=%zu numbers=90 withdrawals=%d (redraw on, over %d sessions)\n", cards.size(), withdrawals, runs);
    std::printf(
        "per_number_ratio: min=%.2f median=%.2f over %d runs (engine, redraw on, median %.2f us; floor median "
        "%.2f us)\n",
        *std::min_element(ratio.begin(), ratio.end()), median(ratio), runs, median(engineUs), median(floorUs));
    std::printf(
        "per_number_ratio_redraw_off: min=%.2f median=%.2f over %d runs (engine median %.2f us; floor median "
        "%.2f us)\n",
        *std::min_element(ratioOff.begin(), ratioOff.end()), median(ratioOff), runs, median(engineOffUs),
        median(floorUs));
    if (!whole) std::fprintf(stderr, "an engine session did not call 90 numbers\n");
    return whole ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--versus-floor") {
        const int runs = std::max(1, static_cast<int>(qv::StrToIntOpt(argv[2]).value_or(7)));
        std::string game;
        long long seed = 1;
        for (int i = 3; i + 1 < argc; i += 2) {
            const std::string key = argv[i];
            if (key == "--game")
                game = argv[i + 1];
            else if (key == "--seed")
                seed = qv::StrToIntOpt(argv[i + 1]).value_or(1);
            else
                return usage();
        }
        if (game.empty() || argc % 2 == 0) return usage();
        return versusFloor(runs, game, static_cast<unsigned long long>(seed));
    }
    std::string editionText, game, results, patternA, patternB;
    bool hasA = false, hasB = false;
    long long numbers = -1;
    std::optional<long long> seed;
    if (argc % 2 == 0) return usage();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--edition")
            editionText = value;
        else if (key == "--game")
            game = value;
        else if (key == "--numbers")
            numbers = qv::StrToIntOpt(value).value_or(-1);
        else if (key == "--results")
            results = value;
        else if (key == "--pattern-a")
            patternA = value, hasA = true;
        else if (key == "--pattern-b")
            patternB = value, hasB = true;
        else if (key == "--seed") {
            seed = qv::StrToIntOpt(value);
            if (!seed) return usage();
        } else
            return usage();
    }
    qv::EditionId id;
    if (!qv::parseEditionOption(editionText, id) || game.empty() || results.empty() || numbers < 0) return usage();
    qv::setEdition(qv::editionFor(id));

    std::vector<std::string> cards;
    bool is75 = false;
    try {
        qv::GameFile file = qv::GameFile::openForReading(game);
        file.scan([&](std::int64_t n, const qv::CardRecord& r) {
            if (n == 0)
                is75 = qv::headerValuesOf(r).mark75 == "US";
            else
                cards.push_back(r.CardText);
            return true;
        });
        file.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot read %s: %s\n", game.c_str(), e.what());
        return 1;
    }
    if ((hasA || hasB) && !is75) std::fprintf(stderr, "patterns ignored: not a 75-ball game\n");

    std::unique_ptr<qv::RandomSource> random;
    if (seed)
        random = std::make_unique<SeededRandom>(static_cast<unsigned long long>(*seed));
    else
        random = qv::makeSystemRandomSource();

    qv::draw::DrawEngine::Hooks hooks;
    hooks.random = random.get();
    hooks.pumpEvents = [] {};
    std::optional<qv::draw::Pattern> a, b;
    if (hasA) a = qv::draw::Pattern{"ptrn A", patternA};
    if (hasB) b = qv::draw::Pattern{"ptrn B", patternB};
    qv::draw::DrawEngine engine(is75 ? qv::draw::BallKind::SeventyFive : qv::draw::BallKind::Ninety, std::move(cards),
                                hooks, a, b);

    using Clock = std::chrono::steady_clock;
    Clock::duration wall{};
    double cpuUs = 0;
    for (long long i = 0; i < numbers; ++i) {
        const double cpuStart = threadCpuUs();
        const auto start = Clock::now();
        engine.DrawNumber();
        wall += Clock::now() - start;
        cpuUs += threadCpuUs() - cpuStart;
    }

    std::error_code ec;
    std::filesystem::create_directories(qv::pathFromUtf8(results), ec);
    qv::QtClock clock;
    StderrMessages messages;
    std::optional<qv::draw::ResultsFile> written;
    try {
        written = qv::draw::SortiTirage(engine, game, results, clock, messages);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot write the results file: %s\n", e.what());
        return 1;
    }
    if (!written) return 1;

    std::printf("game=%s\n", game.c_str());
    std::printf("balls=%d\n", engine.maxNumber());
    std::printf("cards=%zu\n", engine.CardsInPlay().size());
    std::printf("numbers_drawn=%zu\n", engine.DrawnNumbers().size());
    std::printf("withdrawals=%d\n", engine.WithdrawalCount());
    std::printf("results=%s\n", written->path.c_str());
    const double k = numbers > 0 ? static_cast<double>(numbers) : 1.0;
    std::printf("wall_per_number_us=%.3f\n", std::chrono::duration<double, std::micro>(wall).count() / k);
    std::printf("per_number_us=%.3f\n", cpuUs / k);
    return 0;
}
