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
#include <chrono>
#include <cstdio>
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
                 "[--pattern-b CELLS] [--seed S]\n");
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

}  // namespace

int main(int argc, char** argv) {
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
