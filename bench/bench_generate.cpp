// Times the creation of one automatic game, as the creation window runs it (without the window).
//   bench_generate --edition fr|uk|us --max M --dir DIR [--name NAME]
// Creates DIR when needed and writes the game NAME.dat in it (default name "bench-<edition>-<M>",
// with " (2)", " (3)"... added when that game exists already). The last line printed is
// elapsed_ms=<milliseconds>.
//
//   bench_generate --versus-strips R [--max M]
// Runs R times, alternated, the whole automatic French game of M cards (10000 by default) and its 200
// strips (cards checked unique and written to a scratch file) against a plain generator that makes, in
// memory only, as many cards again in strips of six (M / 6 rounded up: 1667 strips, 10002 cards,
// for 10000). Prints "game_vs_strips_ratio: min=... median=..." with both sides' median times, the
// same with the game's file not put on the disk ("game_nosync_vs_strips_ratio"), and the game's own
// floor against the same strips: its draws alone, replayed as the generator makes them
// ("game_draws_alone_vs_strips_ratio", with the draws a card on each side), and those draws plus its
// records written ("game_floor_vs_strips_ratio"; "game_floor_synced_vs_strips_ratio" with the file put
// on the disk, as the game does).
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "app/Helpers.h"
#include "app/RandomSource.h"
#include "app/Xoshiro.h"
#include "app/platform/QtServices.h"
#include "data/GameFile.h"
#include "generate/AutoGame.h"
#include "generate/CardGenerator.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: bench_generate --edition fr|uk|us --max M --dir DIR [--name NAME]\n"
                 "       bench_generate --versus-strips R [--max M]\n");
    return 2;
}

using Steady = std::chrono::steady_clock;

double msSince(Steady::time_point t) {
    return std::chrono::duration<double, std::milli>(Steady::now() - t).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// One strip of six 90-ball cards: every number 1..90 once, each card 15 numbers, five a row, one to
// three a column, numbers rising down a column. Cells column by column, 0 for a blank.
using StripCards = std::array<std::array<int, 27>, 6>;

class PlainStripMaker {
public:
    explicit PlainStripMaker(qv::RandomSource& random) : random_(random) {}

    StripCards make() {
        StripCards out{};
        std::array<std::array<int, 9>, 6> counts{};
        spreadCounts(counts);
        for (int c = 0; c < 9; ++c) {
            // The column's numbers in a random order, dealt to the cards by their counts.
            const int low = qv::columnLow90(c + 1), high = qv::columnHigh90(c + 1);
            std::array<int, 11> numbers{};
            const int size = high - low;
            for (int i = 0; i < size; ++i) numbers[static_cast<std::size_t>(i)] = low + i;
            for (int i = size - 1; i > 0; --i)
                std::swap(numbers[static_cast<std::size_t>(i)],
                          numbers[static_cast<std::size_t>(random_.uniform(0, i + 1))]);
            int next = 0;
            for (int k = 0; k < 6; ++k) {
                int* cells = &out[static_cast<std::size_t>(k)][static_cast<std::size_t>(3 * c)];
                const int n = counts[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
                for (int i = 0; i < n; ++i) cells[i] = numbers[static_cast<std::size_t>(next++)];
                std::sort(cells, cells + n);
            }
        }
        for (int k = 0; k < 6; ++k) placeRows(out[static_cast<std::size_t>(k)], counts[static_cast<std::size_t>(k)]);
        return out;
    }

private:
    // How many numbers each card takes in each column: one each, then the column's other numbers to
    // cards that still need some and hold fewer than three there; drawn again when it jams.
    void spreadCounts(std::array<std::array<int, 9>, 6>& counts) {
        for (;;) {
            for (auto& card : counts) card.fill(1);
            std::array<int, 6> extra{};
            bool jammed = false;
            for (int c = 0; c < 9 && !jammed; ++c) {
                const int more = qv::columnHigh90(c + 1) - qv::columnLow90(c + 1) - 6;
                for (int e = 0; e < more && !jammed; ++e) {
                    int open[6], n = 0;
                    for (int k = 0; k < 6; ++k)
                        if (extra[static_cast<std::size_t>(k)] < 6 &&
                            counts[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] < 3)
                            open[n++] = k;
                    if (n == 0) {
                        jammed = true;
                        break;
                    }
                    const int k = open[random_.uniform(0, n)];
                    ++extra[static_cast<std::size_t>(k)];
                    ++counts[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
                }
            }
            if (!jammed && std::all_of(extra.begin(), extra.end(), [](int x) { return x == 6; })) return;
        }
    }

    // Moves each column's numbers (held at the top of its three cells) to rows chosen so that every
    // row ends with five numbers; rows drawn again until they do.
    void placeRows(std::array<int, 27>& card, const std::array<int, 9>& counts) {
        static const int kRowsOfTwo[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        std::array<int, 27> placed{};
        for (;;) {
            int perRow[3] = {0, 0, 0};
            bool full = false;
            placed.fill(0);
            for (int c = 0; c < 9 && !full; ++c) {
                const int* top = &card[static_cast<std::size_t>(3 * c)];
                int rows[3] = {0, 1, 2};
                const int n = counts[static_cast<std::size_t>(c)];
                if (n == 1) {
                    rows[0] = random_.uniform(0, 3);
                } else if (n == 2) {
                    const int* pair = kRowsOfTwo[random_.uniform(0, 3)];
                    rows[0] = pair[0];
                    rows[1] = pair[1];
                }
                for (int i = 0; i < n; ++i) {
                    placed[static_cast<std::size_t>(3 * c + rows[i])] = top[i];
                    full = full || ++perRow[rows[i]] > 5;
                }
            }
            if (!full) break;
        }
        card = placed;
    }

    qv::RandomSource& random_;
};

// A file whose content is never put on the disk: the game's own work without the disk's.
class NoSyncFile : public qv::RawFile {
public:
    explicit NoSyncFile(std::unique_ptr<qv::RawFile> inner) : inner_(std::move(inner)) {}
    std::uint64_t size() override { return inner_->size(); }
    void readAt(std::uint64_t o, std::uint8_t* b, std::size_t n) override { inner_->readAt(o, b, n); }
    void writeAt(std::uint64_t o, const std::uint8_t* d, std::size_t n) override { inner_->writeAt(o, d, n); }
    void truncate(std::uint64_t n) override { inner_->truncate(n); }
    void sync() override {}
    void close() override { inner_->close(); }

private:
    std::unique_ptr<qv::RawFile> inner_;
};

// Forwards to another source and keeps the range of every draw, to count them and to replay them.
class RecordingRandom : public qv::RandomSource {
public:
    explicit RecordingRandom(qv::RandomSource& inner) : inner_(inner) {}
    int uniform(int low, int high) override {
        // A draw is kept as one byte, the index of its range among the few the generators use, so
        // that replaying them reads little memory.
        const std::array<int, 2> range{low, high};
        auto at = std::find(kinds.begin(), kinds.end(), range);
        if (at == kinds.end()) {
            if (kinds.size() == 256) std::abort();
            at = kinds.insert(kinds.end(), range);
        }
        ranges.push_back(static_cast<std::uint8_t>(at - kinds.begin()));
        return inner_.uniform(low, high);
    }
    void reseed() override { inner_.reseed(); }
    std::vector<std::array<int, 2>> kinds;
    std::vector<std::uint8_t> ranges;

private:
    qv::RandomSource& inner_;
};

bool validStrip(const StripCards& strip) {
    std::array<int, 91> seen{};
    for (const auto& card : strip) {
        int perRow[3] = {0, 0, 0};
        for (int c = 0; c < 9; ++c) {
            int inColumn = 0, last = 0;
            for (int r = 0; r < 3; ++r) {
                const int n = card[static_cast<std::size_t>(3 * c + r)];
                if (n == 0) continue;
                if (n < qv::columnLow90(c + 1) || n >= qv::columnHigh90(c + 1) || n < last) return false;
                last = n;
                ++seen[static_cast<std::size_t>(n)];
                ++perRow[r];
                ++inColumn;
            }
            if (inColumn == 0) return false;
        }
        if (perRow[0] != 5 || perRow[1] != 5 || perRow[2] != 5) return false;
    }
    return std::count(seen.begin() + 1, seen.end(), 1) == 90;
}

int versusStrips(int runs, int maximum) {
    const auto dir = std::filesystem::temp_directory_path() / "qv-bench-generate-versus";
    std::filesystem::create_directories(dir);
    const std::string folder = dir.string();
    qv::setEdition(qv::editionFor(qv::EditionId::French));
    auto random = qv::makeSystemRandomSource();
    qv::QtClock clock;
    const int strips = (maximum + 5) / 6;
    const qv::FileOpener noSync = [](const std::filesystem::path& p, qv::OpenMode m) {
        return std::make_unique<NoSyncFile>(qv::openRawFile(p, m));
    };
    bool synced = true;
    auto game = [&] {
        std::filesystem::remove(dir / "versus.dat");
        const auto t = Steady::now();
        qv::createAutomaticGame(folder, "versus.dat", maximum, qv::edition(), *random, clock, {},
                                synced ? qv::FileOpener{} : noSync);
        return msSince(t);
    };
    auto plain = [&] {
        const auto t = Steady::now();
        random->reseed();
        PlainStripMaker maker(*random);
        std::vector<StripCards> made;
        made.reserve(static_cast<std::size_t>(strips));
        for (int s = 0; s < strips; ++s) made.push_back(maker.make());
        const double took = msSince(t);
        for (const auto& strip : made)
            if (!validStrip(strip)) {
                std::fprintf(stderr, "the plain generator made a wrong strip\n");
                std::exit(1);
            }
        return took;
    };
    const auto records = [&] {
        return static_cast<unsigned long long>(std::filesystem::file_size(dir / "versus.dat") / 507);
    };
    for (const bool sync : {true, false}) {
        synced = sync;
        std::vector<double> a, b, r;
        for (int i = 0; i < runs; ++i) {
            double ta = 0, tb = 0;
            if (i % 2 == 0) {
                ta = game();
                tb = plain();
            } else {
                tb = plain();
                ta = game();
            }
            a.push_back(ta);
            b.push_back(tb);
            r.push_back(ta / tb);
        }
        std::printf(
            "%s: min=%.2f median=%.2f over %d runs (game of %llu records median %.2f ms, "
            "%d strips in memory median %.2f ms)\n",
            sync ? "game_vs_strips_ratio" : "game_nosync_vs_strips_ratio", *std::min_element(r.begin(), r.end()),
            median(r), runs, records(), median(a), strips, median(b));
    }
    // The draws alone. The cards follow the draws one for one (a blank pattern is drawn digit by digit
    // and drawn again until it has four blanks in each row, a column's numbers are drawn until three
    // differ), so every draw the game makes is needed to make the same cards from the same draws.
    // Replaying the game's own draws on the same source, with nothing else done, is a floor of the
    // game under that rule: set against the strips in memory, it shows how close the game can come.
    {
        RecordingRandom recording(*random);
        qv::createAutomaticGame(folder, "versus.dat", maximum, qv::edition(), recording, clock, {}, noSync);
        std::vector<qv::CardRecord> records;
        {
            auto made = qv::GameFile::openForReading((dir / "versus.dat").string());
            made.scan([&](std::int64_t, const qv::CardRecord& r) {
                records.push_back(r);
                return true;
            });
        }
        std::filesystem::remove(dir / "versus.dat");
        const auto gameDraws = std::move(recording.ranges);
        const auto kinds = recording.kinds;
        RecordingRandom stripRecording(*random);
        PlainStripMaker maker(stripRecording);
        for (int s = 0; s < strips; ++s) maker.make();
        const std::size_t stripDraws = stripRecording.ranges.size();
        std::vector<double> r, rFloor, rSynced, replayed, written, plainTimes;
        long long sink = 0;
        for (int i = 0; i < runs; ++i) {
            const double tb = plain();
            auto t = Steady::now();
            if (qv::Xoshiro256* engine = random->engine())  // as the generator draws: inline
                for (const std::uint8_t k : gameDraws) sink += qv::uniformFrom(*engine, kinds[k][0], kinds[k][1]);
            else
                for (const std::uint8_t k : gameDraws) sink += random->uniform(kinds[k][0], kinds[k][1]);
            const double ta = msSince(t);
            // The same records written as the game writes them, not put on the disk, then put on it.
            const auto write = [&](const qv::FileOpener& opener) {
                const auto start = Steady::now();
                {
                    qv::NewGameFile out((dir / "floor.dat").string(), opener);
                    for (const auto& record : records) out.append(record);
                    out.commit();
                }
                const double took = msSince(start);
                std::filesystem::remove(dir / "floor.dat");
                return took;
            };
            const double tw = write(noSync);
            const double tws = write({});
            rSynced.push_back((ta + tws) / tb);
            replayed.push_back(ta);
            written.push_back(tw);
            plainTimes.push_back(tb);
            r.push_back(ta / tb);
            rFloor.push_back((ta + tw) / tb);
        }
        std::printf(
            "game_draws_alone_vs_strips_ratio: min=%.2f median=%.2f over %d runs (%zu draws, %.1f a card, "
            "replayed median %.2f ms; strips in memory %zu draws, %.1f a card, median %.2f ms)%s\n",
            *std::min_element(r.begin(), r.end()), median(r), runs, gameDraws.size(),
            static_cast<double>(gameDraws.size()) / (maximum + 1 + 6.0 * 200), median(replayed), stripDraws,
            static_cast<double>(stripDraws) / (6.0 * strips), median(plainTimes), sink == 42 ? " " : "");
        std::printf(
            "game_floor_vs_strips_ratio: min=%.2f median=%.2f over %d runs (the draws replayed and the same "
            "%zu records written without being put on the disk, median %.2f ms)\n",
            *std::min_element(rFloor.begin(), rFloor.end()), median(rFloor), runs, records.size(),
            median(replayed) + median(written));
        std::printf(
            "game_floor_synced_vs_strips_ratio: min=%.2f median=%.2f over %d runs (the same, the file put on "
            "the disk as the game puts it)\n",
            *std::min_element(rSynced.begin(), rSynced.end()), median(rSynced), runs);
    }
    std::filesystem::remove_all(dir);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--versus-strips") {
        const int runs = std::max(1, static_cast<int>(qv::StrToIntOpt(argv[2]).value_or(7)));
        int maximum = 10000;
        if (argc == 5 && std::string(argv[3]) == "--max")
            maximum = static_cast<int>(qv::StrToIntOpt(argv[4]).value_or(-1));
        else if (argc != 3)
            return usage();
        if (maximum < 1 || maximum > 99999 - 1200) return usage();
        return versusStrips(runs, maximum);
    }
    std::string editionText, dir, name;
    int maximum = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--edition")
            editionText = value;
        else if (key == "--max")
            maximum = static_cast<int>(qv::StrToIntOpt(value).value_or(-1));
        else if (key == "--dir")
            dir = value;
        else if (key == "--name")
            name = value;
        else
            return usage();
    }
    if (argc % 2 == 0) return usage();
    qv::EditionId id;
    if (!qv::parseEditionOption(editionText, id) || maximum < 1 || maximum > 99999 - 1200 || dir.empty())
        return usage();
    qv::setEdition(qv::editionFor(id));

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "cannot create folder %s\n", dir.c_str());
        return 1;
    }
    if (name.empty()) name = "bench-" + editionText + "-" + std::to_string(maximum);
    std::string fileName = qv::TraiteNomFic(qv::Trim(name)) + ".dat";
    for (int n = 2; std::filesystem::exists(std::filesystem::path(dir) / fileName); ++n)
        fileName = qv::TraiteNomFic(qv::Trim(name)) + " (" + std::to_string(n) + ").dat";

    auto random = qv::makeSystemRandomSource();
    qv::QtClock clock;
    qv::CreationFeedback feedback;
    long long progressCalls = 0;
    feedback.setProgress = [&progressCalls](int) { ++progressCalls; };
    feedback.pumpEvents = [] {};

    const auto start = std::chrono::steady_clock::now();
    try {
        qv::createAutomaticGame(dir, fileName, maximum, qv::edition(), *random, clock, feedback);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "creation failed: %s\n", e.what());
        return 1;
    }
    const auto stop = std::chrono::steady_clock::now();
    const auto path = std::filesystem::path(dir) / fileName;
    std::printf("game=%s\n", path.string().c_str());
    std::printf("records=%lld\n", static_cast<long long>(std::filesystem::file_size(path) / 507));
    std::printf("progress_calls=%lld\n", progressCalls);
    std::printf("elapsed_ms=%.3f\n", std::chrono::duration<double, std::milli>(stop - start).count());
    return 0;
}
